#pragma once
// Keys through the desktop's remote-desktop portal (PortalSession): each
// character as its keysym, which the desktop types with whatever key makes
// it, so the user's layout plays no part; the paragraph break is Return.
// As with the virtual keyboard, nobody may know which window has the
// keyboard: the keys wait only while one of our own windows has it.

#include <functional>
#include <memory>

#include "word/hosts/keyboard/KeyboardBackend.h"

class PortalSession;

class PortalKeys final : public KeyboardBackend {
 public:
  // The session is started; it ends with the keys (Session.Close).
  // `oursHasFocus` says whether a window of this program has the keyboard;
  // `sent` is called after each key went out.
  PortalKeys(std::shared_ptr<PortalSession> session, std::function<bool()> oursHasFocus,
             std::function<void()> sent = {});
  ~PortalKeys() override;
  PortalKeys(const PortalKeys&) = delete;
  PortalKeys& operator=(const PortalKeys&) = delete;

  bool SendText(std::u32string_view text) override;
  bool SendReturn() override;
  bool TargetHasFocus() override;
  // The desktop types the keysym alone: no modifier of the user's can make
  // it a shortcut that we could see.
  bool UserHoldsModifier() override { return false; }
  // The desktop ended the session.
  bool TargetGone() override;
  void RestoreKeys() override {}
  std::string WhyNoFocus() const override;
  std::string WhyGone() const override;

 private:
  bool Press(std::uint32_t keysym);

  std::shared_ptr<PortalSession> session_;
  std::function<bool()> oursHasFocus_;
  std::function<void()> sent_;
};
