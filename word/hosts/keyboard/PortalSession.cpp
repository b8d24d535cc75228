#include "word/hosts/keyboard/PortalSession.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

#include "word/hosts/keyboard/PortalAvailability.h"
#include "word/hosts/keyboard/RestoreToken.h"

namespace {

// Kept until the user revokes it in the desktop's settings.
constexpr uint kPersistUntilRevoked = 2;
// The key's states in NotifyKeyboardKeysym.
constexpr uint kReleased = 0;
constexpr uint kPressed = 1;
// Responses: 0 done, 1 the user cancelled, 2 ended otherwise.
constexpr uint kUserCancelled = 1;
// Session.Close at the end: the desktop answers at once; a desktop that does
// not still lets the program end.
constexpr int kCloseWaitMs = 500;

const std::string kWhatWorks =
    " : rien n'a été tapé ; choisissez la fenêtre Jargonix ou LibreOffice Writer dans le menu « Traitement de "
    "texte ».";

QString Service() { return QString::fromLatin1(portal::kService); }

// An object path the portal gave as "o" or, as some versions do, as "s".
QString PathIn(const QVariant& value) {
  if (value.canConvert<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
  return value.toString();
}

}  // namespace

PortalSession::PortalSession(QDBusConnection bus, std::filesystem::path tokenFile)
    : bus_(std::move(bus)), tokenFile_(std::move(tokenFile)) {}

PortalSession::~PortalSession() { Close(); }

QString PortalSession::NewToken() {
  return QStringLiteral("jargonix_%1_%2").arg(++tokens_).arg(QRandomGenerator::global()->generate());
}

void PortalSession::Begin() {
  askedAgain_ = false;
  Start(true);
}

void PortalSession::Start(bool offerToken) {
  state_ = State::Starting;
  why_.clear();
  tokenOffered_ = false;
  if (!bus_.isConnected()) {
    Stop(State::Failed, "Le bus de session de D-Bus n'a pas pu être joint" + kWhatWorks);
    return;
  }
  // ":1.42" is "1_42" in the paths the portal makes for us.
  sender_ = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString sessionToken = NewToken();
  sessionPath_ =
      QString::fromLatin1(portal::kPath) + QStringLiteral("/session/") + sender_ + QLatin1Char('/') + sessionToken;
  bus_.connect(Service(), sessionPath_, QString::fromLatin1(portal::kSession), QStringLiteral("Closed"), this,
               SLOT(ClosedByDesktop()));
  QVariantMap options;
  options.insert(QStringLiteral("session_handle_token"), sessionToken);
  tokenOffered_ = offerToken;
  Ask(Step::Create, QStringLiteral("CreateSession"), {}, options);
}

void PortalSession::Listen(const QString& requestPath) {
  requestPath_ = requestPath;
  bus_.connect(Service(), requestPath_, QString::fromLatin1(portal::kRequest), QStringLiteral("Response"), this,
               SLOT(Responded(uint, QVariantMap)));
}

void PortalSession::StopListening() {
  if (requestPath_.isEmpty()) return;
  bus_.disconnect(Service(), requestPath_, QString::fromLatin1(portal::kRequest), QStringLiteral("Response"), this,
                  SLOT(Responded(uint, QVariantMap)));
  requestPath_.clear();
}

void PortalSession::Ask(Step step, const QString& method, QList<QVariant> arguments, QVariantMap options) {
  step_ = step;
  const QString token = NewToken();
  options.insert(QStringLiteral("handle_token"), token);
  // Listening before asking: the answer may come before the call returns.
  Listen(QString::fromLatin1(portal::kPath) + QStringLiteral("/request/") + sender_ + QLatin1Char('/') + token);
  QDBusMessage call = QDBusMessage::createMethodCall(Service(), QString::fromLatin1(portal::kPath),
                                                     QString::fromLatin1(portal::kRemoteDesktop), method);
  arguments.append(options);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, step](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *finished;
    if (state_ != State::Starting || step_ != step) return;
    if (reply.isError()) {
      Stop(State::Failed, "Le portail de bureau à distance n'a pas répondu (" + reply.error().message().toStdString() +
                              ")" + kWhatWorks);
      return;
    }
    // A portal older than handle tokens answers on a path of its own.
    const QString path = reply.value().path();
    if (!path.isEmpty() && path != requestPath_) {
      StopListening();
      Listen(path);
    }
  });
}

void PortalSession::Responded(uint response, const QVariantMap& results) {
  if (calledFromDBus() && message().path() != requestPath_) return;
  if (state_ != State::Starting) return;
  StopListening();
  if (response != 0) {
    Denied(response);
    return;
  }
  const QDBusObjectPath session(sessionPath_);
  switch (step_) {
    case Step::Create: {
      const QString given = PathIn(results.value(QStringLiteral("session_handle")));
      if (!given.isEmpty() && given != sessionPath_) {
        ForgetSession();
        sessionPath_ = given;
        bus_.connect(Service(), sessionPath_, QString::fromLatin1(portal::kSession), QStringLiteral("Closed"), this,
                     SLOT(ClosedByDesktop()));
      }
      QVariantMap options;
      options.insert(QStringLiteral("types"), QVariant::fromValue(uint(portal::kKeyboard)));
      options.insert(QStringLiteral("persist_mode"), QVariant::fromValue(kPersistUntilRevoked));
      const std::string token = tokenOffered_ ? ReadRestoreToken(tokenFile_) : std::string();
      tokenOffered_ = !token.empty();
      if (tokenOffered_) options.insert(QStringLiteral("restore_token"), QString::fromStdString(token));
      Ask(Step::Select, QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(sessionPath_))}, options);
      return;
    }
    case Step::Select:
      // No window of ours to name as the dialog's parent: Wayland gives
      // none without an extension Qt 6.4 lacks.
      Ask(Step::Start, QStringLiteral("Start"), {QVariant::fromValue(session), QString()}, {});
      return;
    case Step::Start:
      Started(results);
      return;
    case Step::None:
      return;
  }
}

void PortalSession::Started(const QVariantMap& results) {
  step_ = Step::None;
  const auto devices = results.find(QStringLiteral("devices"));
  if (devices != results.end() && (devices->toUInt() & portal::kKeyboard) == 0) {
    Stop(State::Refused, "Le bureau n'a pas accordé son clavier à Word Jargonix" + kWhatWorks);
    return;
  }
  // A new token replaces the old one: each is good for one restore.
  const QString token = results.value(QStringLiteral("restore_token")).toString();
  if (!token.isEmpty()) KeepRestoreToken(tokenFile_, token.toStdString());
  state_ = State::Started;
}

void PortalSession::Denied(uint response) {
  if (tokenOffered_ && !askedAgain_) {
    // The token no longer opens a session: the user is asked again, once.
    ForgetRestoreToken(tokenFile_);
    askedAgain_ = true;
    CloseOnDesktop();
    Start(false);
    return;
  }
  if (response == kUserCancelled)
    Stop(State::Refused, "Le bureau a refusé que Word Jargonix tape dans ses fenêtres" + kWhatWorks);
  else
    Stop(State::Failed, "Le bureau n'a pas ouvert de session de bureau à distance pour Word Jargonix" + kWhatWorks);
}

void PortalSession::ClosedByDesktop() {
  if (calledFromDBus() && message().path() != sessionPath_) return;
  // Already closed: nothing to close on the desktop's side.
  ForgetSession();
  if (state_ == State::Started) {
    Stop(State::Ended, "le bureau a mis fin à la session de bureau à distance par laquelle Word Jargonix tapait");
  } else if (state_ == State::Starting) {
    Stop(State::Failed, "Le bureau a mis fin à la session de bureau à distance avant qu'elle commence" + kWhatWorks);
  }
}

bool PortalSession::Press(std::uint32_t keysym) {
  if (state_ != State::Started) return false;
  for (const uint keyState : {kPressed, kReleased}) {
    QDBusMessage call = QDBusMessage::createMethodCall(Service(), QString::fromLatin1(portal::kPath),
                                                       QString::fromLatin1(portal::kRemoteDesktop),
                                                       QStringLiteral("NotifyKeyboardKeysym"));
    call << QVariant::fromValue(QDBusObjectPath(sessionPath_)) << QVariantMap() << static_cast<int>(keysym) << keyState;
    // Sent without asking for a reply (Qt marks such calls so): the keys go
    // in order on the connection, and a bus limits the replies a program
    // awaits, which a long text at full speed would pass. The session's end
    // comes as its Closed signal.
    if (!bus_.send(call)) {
      Stop(State::Ended, "le bus de session n'a plus pris les touches de Word Jargonix");
      return false;
    }
  }
  return true;
}

void PortalSession::Stop(State state, std::string why) {
  const bool open = state_ == State::Starting || state_ == State::Started;
  state_ = state;
  why_ = std::move(why);
  step_ = Step::None;
  StopListening();
  if (open) CloseOnDesktop();
}

void PortalSession::Close() {
  if (state_ != State::Starting && state_ != State::Started) return;
  Stop(State::Ended, {});
}

void PortalSession::ForgetSession() {
  if (sessionPath_.isEmpty()) return;
  bus_.disconnect(Service(), sessionPath_, QString::fromLatin1(portal::kSession), QStringLiteral("Closed"), this,
                  SLOT(ClosedByDesktop()));
  sessionPath_.clear();
}

void PortalSession::CloseOnDesktop() {
  if (sessionPath_.isEmpty()) return;
  const QString path = sessionPath_;
  ForgetSession();
  if (bus_.isConnected()) {
    // Waited for, briefly: at the program's end no event loop sends it later.
    const QDBusMessage close =
        QDBusMessage::createMethodCall(Service(), path, QString::fromLatin1(portal::kSession), QStringLiteral("Close"));
    bus_.call(close, QDBus::Block, kCloseWaitMs);
  }
}
