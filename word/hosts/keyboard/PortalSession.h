#pragma once
// A session of the desktop's remote-desktop portal with a keyboard in it
// (org.freedesktop.portal.RemoteDesktop, which GNOME and KDE Plasma
// offer): CreateSession, SelectDevices (the keyboard alone, kept until the
// user revokes it, with the restore token of an earlier session when there
// is one), then Start, where the desktop asks the user; each step answers
// later, by a Response signal on a request object whose path we compute
// from our bus name and a token of ours, so that we listen before we ask.
// Nothing here blocks: the steps go on from the event loop and the caller
// waits on state() while the windows answer.
//
// Qt D-Bus, not libportal: Qt's platform plugins load Qt D-Bus anyway, and
// Debian 12's libportal (0.6) has neither the persist mode nor the restore
// token, and would bring GLib's main loop into a Qt program.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <filesystem>
#include <string>

class PortalSession final : public QObject, protected QDBusContext {
  Q_OBJECT
 public:
  enum class State {
    Starting,  // asked; the desktop may be showing its dialog
    Started,   // keys may go
    Refused,   // the user said no
    Failed,    // the desktop could not or would not
    Ended,     // closed, by the desktop (why() says so) or by us
  };

  // `tokenFile` keeps the restore token between runs (RestoreToken.h).
  PortalSession(QDBusConnection bus, std::filesystem::path tokenFile);
  ~PortalSession() override;
  PortalSession(const PortalSession&) = delete;
  PortalSession& operator=(const PortalSession&) = delete;

  // Asks for the session; state() says how it goes.
  void Begin();
  State state() const { return state_; }
  // Why it is not Started (French, UTF-8): a whole sentence for Refused and
  // Failed, with what works instead; for Ended by the desktop, what ended.
  const std::string& why() const { return why_; }

  // The key that types `keysym`, pressed and released. False when the
  // session is not started.
  bool Press(std::uint32_t keysym);
  // Ends the session (and the request under way): the desktop stops
  // showing that a program controls it.
  void Close();

 private Q_SLOTS:
  void Responded(uint response, const QVariantMap& results);
  void ClosedByDesktop();

 private:
  enum class Step { None, Create, Select, Start };

  void Start(bool offerToken);
  void Ask(Step step, const QString& method, QList<QVariant> arguments, QVariantMap options);
  void Listen(const QString& requestPath);
  void StopListening();
  void Started(const QVariantMap& results);
  // The step failed: once more without the token when one was offered
  // (revoked, or the desktop's store lost it), otherwise the end.
  void Denied(uint response);
  void Stop(State state, std::string why);
  void CloseOnDesktop();
  // No longer listens for the session's end, nor closes it.
  void ForgetSession();
  QString NewToken();

  QDBusConnection bus_;
  std::filesystem::path tokenFile_;
  State state_ = State::Ended;
  std::string why_;
  Step step_ = Step::None;
  QString sender_;       // our bus name as the portal writes it in paths
  QString requestPath_;  // the request whose Response we wait for
  QString sessionPath_;
  bool tokenOffered_ = false;
  bool askedAgain_ = false;
  unsigned tokens_ = 0;
};
