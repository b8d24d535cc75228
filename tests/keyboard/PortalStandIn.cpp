// A stand-in for the desktop's remote-desktop portal, on the bus that
// DBUS_SESSION_BUS_ADDRESS names: it owns org.freedesktop.portal.Desktop,
// answers the RemoteDesktop calls as its options say, and writes each call
// it gets as a line of its log, for the test to read:
//   CreateSession
//   SelectDevices types=1 persist=2 token=<offered, or nothing>
//   Start dialog|restored
//   Key <keysym> <1 pressed, 0 released>
//   Close
// Options:
//   --log FILE       where the lines go (required)
//   --refuse         the user says no in the dialog (response 1)
//   --revoked        a token offered is no longer good (Start: response 2)
//   --token T        a session started gives T as its restore token
//   --known K        a token K offered restores the session without dialog
//   --close-after N  the desktop ends the session after N keys
//   --devices N      AvailableDeviceTypes (default 7: keyboard, pointer, touch)
//   --dialog-ms N    the user takes N ms to answer the dialog (default 20)

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

struct Script {
  QString log;
  bool refuse = false;
  bool revoked = false;
  QString token;
  QString known;
  int closeAfter = -1;
  uint devices = 7;
  int dialogMs = 20;
};

}  // namespace

class Portal final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.RemoteDesktop")
  Q_PROPERTY(uint AvailableDeviceTypes READ AvailableDeviceTypes)
  Q_PROPERTY(uint version READ version)

 public:
  explicit Portal(Script script) : script_(std::move(script)) {}
  uint AvailableDeviceTypes() const { return script_.devices; }
  uint version() const { return 2; }

 public Q_SLOTS:
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    Log(QStringLiteral("CreateSession"));
    session_ = PathFor(QStringLiteral("session"), options.value(QStringLiteral("session_handle_token")).toString());
    closed_ = false;
    keys_ = 0;
    offered_.clear();
    QVariantMap results;
    results.insert(QStringLiteral("session_handle"), session_);
    return Answer(options, 0, results);
  }

  QDBusObjectPath SelectDevices(const QDBusObjectPath& session, const QVariantMap& options) {
    offered_ = options.value(QStringLiteral("restore_token")).toString();
    Log(QStringLiteral("SelectDevices types=%1 persist=%2 token=%3")
            .arg(options.value(QStringLiteral("types")).toUInt())
            .arg(options.value(QStringLiteral("persist_mode")).toUInt())
            .arg(offered_));
    return Answer(options, session.path() == session_ ? 0 : 2, {});
  }

  QDBusObjectPath Start(const QDBusObjectPath& session, const QString&, const QVariantMap& options) {
    const bool restored = !offered_.isEmpty() && offered_ == script_.known && !script_.revoked;
    Log(restored ? QStringLiteral("Start restored") : QStringLiteral("Start dialog"));
    uint response = 0;
    if (session.path() != session_)
      response = 2;
    else if (!offered_.isEmpty() && script_.revoked)
      response = 2;
    else if (!restored && script_.refuse)
      response = 1;
    QVariantMap results;
    if (response == 0) {
      results.insert(QStringLiteral("devices"), QVariant::fromValue(uint(1)));
      if (!script_.token.isEmpty()) results.insert(QStringLiteral("restore_token"), script_.token);
    }
    return Answer(options, response, results, restored ? 20 : script_.dialogMs);
  }

  void NotifyKeyboardKeysym(const QDBusObjectPath& session, const QVariantMap&, int keysym, uint state) {
    if (session.path() != session_ || closed_) {
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("no such session"));
      Log(QStringLiteral("Refused %1 %2").arg(keysym).arg(state));
      return;
    }
    Log(QStringLiteral("Key %1 %2").arg(keysym).arg(state));
    if (++keys_ == script_.closeAfter) {
      closed_ = true;
      QDBusMessage closed = QDBusMessage::createSignal(session_, QStringLiteral("org.freedesktop.portal.Session"),
                                                       QStringLiteral("Closed"));
      closed << QVariantMap();
      QDBusConnection::sessionBus().send(closed);
    }
  }

 public:
  void SessionClosedByClient(const QString& path) {
    Log(QStringLiteral("Close"));
    if (path == session_) closed_ = true;
  }

 private:
  QString PathFor(const QString& kind, const QString& token) const {
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(kind, sender, token);
  }

  // The request's path at once, its Response a moment later, as a desktop
  // whose dialog the user answers.
  QDBusObjectPath Answer(const QVariantMap& options, uint response, QVariantMap results, int afterMs = 20) {
    const QString request =
        PathFor(QStringLiteral("request"), options.value(QStringLiteral("handle_token")).toString());
    QTimer::singleShot(afterMs, this, [request, response, results] {
      QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
      signal << response << results;
      QDBusConnection::sessionBus().send(signal);
    });
    return QDBusObjectPath(request);
  }

  void Log(const QString& line) {
    QFile file(script_.log);
    if (file.open(QIODevice::Append)) file.write((line + QLatin1Char('\n')).toUtf8());
  }

  Script script_;
  QString session_;
  QString offered_;
  bool closed_ = false;
  int keys_ = 0;
};

// Every session object's Close, whatever its path under /session.
class Sessions final : public QDBusVirtualObject {
 public:
  explicit Sessions(Portal& portal) : portal_(portal) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("Close")) return false;
    portal_.SessionClosedByClient(message.path());
    connection.send(message.createReply());
    return true;
  }

 private:
  Portal& portal_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Script script;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == QLatin1String("--log"))
      script.log = next, ++i;
    else if (a == QLatin1String("--refuse"))
      script.refuse = true;
    else if (a == QLatin1String("--revoked"))
      script.revoked = true;
    else if (a == QLatin1String("--token"))
      script.token = next, ++i;
    else if (a == QLatin1String("--known"))
      script.known = next, ++i;
    else if (a == QLatin1String("--close-after"))
      script.closeAfter = next.toInt(), ++i;
    else if (a == QLatin1String("--devices"))
      script.devices = next.toUInt(), ++i;
    else if (a == QLatin1String("--dialog-ms"))
      script.dialogMs = next.toInt(), ++i;
  }
  if (script.log.isEmpty()) {
    std::fprintf(stderr, "portal stand-in: --log FILE is required\n");
    return 2;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  Portal portal(script);
  Sessions sessions(portal);
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
      !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop/session"), &sessions,
                                 QDBusConnection::SubPath)) {
    std::fprintf(stderr, "portal stand-in: could not register its objects\n");
    return 1;
  }
  if (!bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "portal stand-in: the name is taken\n");
    return 1;
  }
  return app.exec();
}

#include "PortalStandIn.moc"
