#pragma once
// The windows of an X session: Xlib, with XTEST for the keys and XKB for
// the layout (the extensions every X server has; the program's Qt already
// loads Xlib, so the module adds only the small XTEST library).

#include <memory>

#include "word/hosts/keyboard/KeyboardDesk.h"

class X11Connection;

class X11Desk final : public KeyboardDesk {
 public:
  bool Open(std::string& why) override;
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override;
  bool Exists(WindowId window) override;
  bool IsOurs(WindowId window) override;
  std::string Title(WindowId window) override;
  void Activate(WindowId window) override;
  std::unique_ptr<KeyboardBackend> KeysFor(WindowId window) override;

 private:
  std::shared_ptr<X11Connection> connection_;
};
