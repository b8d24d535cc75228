#include "word/hosts/keyboard/WaylandDesk.h"

#include "word/hosts/keyboard/Countdown.h"
#include "word/hosts/keyboard/KeyboardWatch.h"
#include "word/hosts/keyboard/WaylandKeys.h"
#include "word/hosts/keyboard/WaylandSession.h"

namespace {

// The one "window" of a Wayland session: whichever has the keyboard.
constexpr WindowId kFocusedWindow = 1;

}  // namespace

WaylandDesk::WaylandDesk(KeyboardWatch* watch) : watch_(watch) {}

bool WaylandDesk::Open(std::string& why) {
  session_ = WaylandSession::Connect(why);
  return session_ != nullptr;
}

WindowId WaylandDesk::PickWindow(const std::function<bool()>& keepWaiting) {
  countdownEnd_ = std::chrono::steady_clock::now() + kClickCountdown;
  while (std::chrono::steady_clock::now() < countdownEnd_)
    if (!keepWaiting()) return 0;
  return kFocusedWindow;
}

std::string WaylandDesk::PickNotice() const { return CountdownNotice(countdownEnd_); }

bool WaylandDesk::Exists(WindowId window) { return window == kFocusedWindow && session_ && !session_->Broken(); }

std::unique_ptr<KeyboardBackend> WaylandDesk::KeysFor(WindowId window) {
  if (!Exists(window)) return nullptr;
  KeyboardWatch* watch = watch_;
  auto keys = std::make_unique<WaylandKeys>(
      session_, [watch] { return watch && watch->OursHasFocus(); },
      [watch] {
        if (watch) watch->KeysSent();
      });
  if (!keys->Ready()) return nullptr;
  return keys;
}
