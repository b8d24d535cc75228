#include "word/hosts/keyboard/WaylandKeys.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <thread>

#include "base/FileDescriptor.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "word/hosts/keyboard/OwnKeymap.h"
#include "word/hosts/keyboard/WaylandSession.h"

namespace {

const OwnKeymap& TheKeymap() {
  static const OwnKeymap keymap;
  return keymap;
}

// Milliseconds on one clock, as the protocol asks of a keyboard's events.
std::uint32_t Now() {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// The mapping in a file the compositor maps: a sealed memory file, so that
// the compositor reads what we wrote and nothing else. False on failure.
bool WriteKeymapFile(const std::string& text, FileDescriptor& file) {
  file.reset(memfd_create("jargonix-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (file.get() < 0) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(file.get(), text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return true;
}

// A new keyboard's first keys, sent as soon as the compositor took its
// mapping, are lost now and then (sway: about the first hundred milliseconds'
// worth, on a loaded machine): they wait this long after it was made.
constexpr auto kSettle = std::chrono::milliseconds(300);

// Sway gives every keyboard of the seat, ours too, the layout of its
// configuration when that changes (swaymsg input …, a reload) and after it
// made our keyboard: our mapping goes again before the first key and then
// at most this often (each costs the compositor and the window a reading
// of it), so keys typed within this time after such a change may be read
// with the configured layout.
constexpr auto kRefresh = std::chrono::milliseconds(250);

constexpr std::uint32_t kPressed = WL_KEYBOARD_KEY_STATE_PRESSED;
constexpr std::uint32_t kReleased = WL_KEYBOARD_KEY_STATE_RELEASED;

}  // namespace

WaylandKeys::WaylandKeys(std::shared_ptr<WaylandSession> session, std::function<bool()> oursHasFocus,
                         std::function<void()> sent)
    : FocuslessKeys(std::move(oursHasFocus), std::move(sent)), session_(std::move(session)), keymap_(TheKeymap()) {
  if (keymap_.text().empty()) return;
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(session_->keyboards(), session_->seat());
  ready_ = UploadKeymap();
  firstKeyAt_ = std::chrono::steady_clock::now() + kSettle;
}

bool WaylandKeys::UploadKeymap() {
  FileDescriptor file;
  if (!WriteKeymapFile(keymap_.text(), file)) return false;
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file.get(),
                                 static_cast<std::uint32_t>(keymap_.text().size()));
  zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
  uploaded_ = std::chrono::steady_clock::now();
  // The next key must find the mapping taken, or it would be read with
  // whatever mapping the keyboard had.
  return session_->RoundTrip() && !session_->Broken();
}

WaylandKeys::~WaylandKeys() {
  if (!keyboard_) return;
  // Each key is released as soon as it is pressed: nothing is held when the
  // keyboard goes.
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  session_->Flush();
}

bool WaylandKeys::Press(std::uint32_t key) {
  if (!ready_) return false;
  if (firstKeyAt_) {
    std::this_thread::sleep_until(*firstKeyAt_);
    firstKeyAt_.reset();
    if (!UploadKeymap()) return false;
  } else if (std::chrono::steady_clock::now() - uploaded_ >= kRefresh && !UploadKeymap()) {
    return false;
  }
  const std::uint32_t time = Now();
  // Our keyboard holds no modifier: said again before each key, so that a
  // state the compositor gave it meanwhile (a layout of its own, read with
  // our keys) cannot make a key a shortcut.
  zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
  zwp_virtual_keyboard_v1_key(keyboard_, time, key, kPressed);
  zwp_virtual_keyboard_v1_key(keyboard_, time, key, kReleased);
  KeySent();
  return session_->Flush();
}

bool WaylandKeys::SendText(std::u32string_view text) {
  bool all = true;
  for (const char32_t c : text) {
    const auto key = keymap_.KeyFor(c);
    all = key && Press(*key) && all;
  }
  return all;
}

bool WaylandKeys::SendReturn() { return Press(keymap_.ReturnKey()); }

bool WaylandKeys::TargetGone() { return !ready_ || session_->Broken(); }
