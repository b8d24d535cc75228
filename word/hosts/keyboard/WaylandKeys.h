#pragma once
// Keys through the compositor's virtual keyboard (zwp_virtual_keyboard_v1,
// which sway and the other wlroots compositors offer): a keyboard of our
// own, added to the user's seat, with a mapping of our own (OwnKeymap), so
// that every character arrives whatever the user's layout. The compositor
// gives the keys to the window that has the keyboard (FocuslessKeys).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "word/hosts/keyboard/FocuslessKeys.h"

class OwnKeymap;
class WaylandSession;
struct zwp_virtual_keyboard_v1;

class WaylandKeys final : public FocuslessKeys {
 public:
  WaylandKeys(std::shared_ptr<WaylandSession> session, std::function<bool()> oursHasFocus,
              std::function<void()> sent = {});
  ~WaylandKeys() override;
  WaylandKeys(const WaylandKeys&) = delete;
  WaylandKeys& operator=(const WaylandKeys&) = delete;

  // The compositor took our keyboard and its mapping.
  bool Ready() const { return ready_; }

  bool SendText(std::u32string_view text) override;
  bool SendReturn() override;
  // The seat's other keyboards are not ours to read; our own presses no
  // modifier, and the window reads our keys with our keyboard's state.
  bool UserHoldsModifier() override { return false; }
  bool TargetGone() override;
  // Nothing is lent: the mapping is ours alone.
  void RestoreKeys() override {}

 private:
  bool Press(std::uint32_t key);
  // Gives the compositor our mapping and waits until it took it.
  bool UploadKeymap();

  std::shared_ptr<WaylandSession> session_;
  const OwnKeymap& keymap_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  bool ready_ = false;
  // When the first key may go (see kSettle); empty once it went.
  std::optional<std::chrono::steady_clock::time_point> firstKeyAt_;
  std::chrono::steady_clock::time_point uploaded_{};
};
