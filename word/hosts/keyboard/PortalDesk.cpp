/*
 * Offers the focused window of a Wayland session through a PortalSession. PickWindow makes a new
 * session and polls its state through `keepWaiting`, first while the desktop asks the user and
 * then through the click countdown. KeysFor moves the started session into a PortalKeys, so the
 * desk no longer holds it. A second KeysFor after the same pick therefore finds no session and
 * returns null.
 */
#include "word/hosts/keyboard/PortalDesk.h"

#include "word/hosts/keyboard/Countdown.h"
#include "word/hosts/keyboard/KeyboardWatch.h"
#include "word/hosts/keyboard/PortalKeys.h"
#include "word/hosts/keyboard/PortalSession.h"

namespace {

// The one "window" of a Wayland session: whichever has the keyboard.
constexpr WindowId kFocusedWindow = 1;

}  // namespace

PortalDesk::PortalDesk(KeyboardWatch* watch, QDBusConnection bus, std::filesystem::path tokenFile)
    : watch_(watch), bus_(std::move(bus)), tokenFile_(std::move(tokenFile)) {}

PortalDesk::~PortalDesk() = default;

bool PortalDesk::Open(std::string& why) {
  if (bus_.isConnected()) return true;
  why =
      "Le bus de session de D-Bus n'a pas pu être joint : aucune autre fenêtre ne peut recevoir le pipeau ; "
      "choisissez la fenêtre Jargonix ou LibreOffice Writer dans le menu « Traitement de texte ».";
  return false;
}

WindowId PortalDesk::PickWindow(const std::function<bool()>& keepWaiting) {
  whyNoWindow_.clear();
  // Each pick starts a fresh session, so the restore-token offer and the single retry without a
  // token start over too.
  session_ = std::make_shared<PortalSession>(bus_, tokenFile_);
  session_->Begin();
  askingDesktop_ = true;
  // The desktop's dialog waits for the user as long as they like; so do we,
  // the windows answering (Stop ends it).
  while (session_->state() == PortalSession::State::Starting) {
    // Dropping the session here runs its destructor, which closes the request still under way on
    // the desktop.
    if (!keepWaiting()) {
      askingDesktop_ = false;
      session_.reset();
      return 0;
    }
  }
  askingDesktop_ = false;
  if (session_->state() != PortalSession::State::Started) {
    whyNoWindow_ = session_->why();
    session_.reset();
    return 0;
  }
  countdownEnd_ = std::chrono::steady_clock::now() + kClickCountdown;
  // The countdown also ends early when the desktop ends the session, which the check below turns
  // into a reason.
  while (std::chrono::steady_clock::now() < countdownEnd_ && session_->state() == PortalSession::State::Started) {
    if (!keepWaiting()) {
      session_.reset();
      return 0;
    }
  }
  if (session_->state() != PortalSession::State::Started) {
    whyNoWindow_ =
        "Le bureau a mis fin à la session de bureau à distance : rien n'a été tapé ; choisissez la "
        "fenêtre Jargonix ou LibreOffice Writer dans le menu « Traitement de texte ».";
    session_.reset();
    return 0;
  }
  return kFocusedWindow;
}

std::string PortalDesk::PickNotice() const {
  // askingDesktop_ is true only while the session is Starting, so the notice turns into the
  // countdown once the desktop has answered.
  if (askingDesktop_)
    return "En attente de la permission du bureau : acceptez que Word Jargonix tape dans vos fenêtres.";
  return CountdownNotice(countdownEnd_);
}

bool PortalDesk::Exists(WindowId window) {
  return window == kFocusedWindow && session_ && session_->state() == PortalSession::State::Started;
}

std::unique_ptr<KeyboardBackend> PortalDesk::KeysFor(WindowId window) {
  if (!Exists(window)) return nullptr;
  KeyboardWatch* watch = watch_;
  // The lambdas hold the watch pointer, not the desk; with a null watch, our windows never count
  // as having the keyboard and nothing is told of keys sent.
  return std::make_unique<PortalKeys>(
      std::move(session_), [watch] { return watch && watch->OursHasFocus(); },
      [watch] {
        if (watch) watch->KeysSent();
      });
}
