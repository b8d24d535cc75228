#pragma once
// Keys through the desktop's remote-desktop portal (PortalSession): each
// character as its keysym, which the desktop types with whatever key makes
// it, so the user's layout plays no part; the paragraph break is Return.

#include <functional>
#include <memory>

#include "word/hosts/keyboard/FocuslessKeys.h"

class PortalSession;

class PortalKeys final : public FocuslessKeys {
 public:
  // The session is started; it ends with the keys (Session.Close).
  PortalKeys(std::shared_ptr<PortalSession> session, std::function<bool()> oursHasFocus,
             std::function<void()> sent = {});
  ~PortalKeys() override;
  PortalKeys(const PortalKeys&) = delete;
  PortalKeys& operator=(const PortalKeys&) = delete;

  bool SendText(std::u32string_view text) override;
  bool SendReturn() override;
  // The desktop types the keysym alone: no modifier of the user's can make
  // it a shortcut that we could see.
  bool UserHoldsModifier() override { return false; }
  // The desktop ended the session.
  bool TargetGone() override;
  void RestoreKeys() override {}
  std::string WhyGone() const override;

 private:
  bool Press(std::uint32_t keysym);

  std::shared_ptr<PortalSession> session_;
};
