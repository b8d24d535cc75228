#pragma once
// The keyboard host's session and keys as the test sets them: windows,
// clicks, focus, held modifiers and the window's life, and what was typed.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "word/hosts/keyboard/KeyboardBackend.h"
#include "word/hosts/keyboard/KeyboardDesk.h"
#include "word/hosts/keyboard/KeyboardHost.h"

// Keys that write what they type, and a window whose focus, modifiers and
// life the test sets; `beforeEach` may change them before a given character.
struct RecordingKeys final : KeyboardBackend {
  std::u32string typed;
  bool focus = true;
  bool modifier = false;
  bool gone = false;
  int restored = 0;
  int* restoredTotal = nullptr;        // outlives the keys
  std::u32string* typedAll = nullptr;  // the same, for what every keys typed
  // Before the character typed[n] is sent, this runs (the user acting).
  std::function<void(RecordingKeys&, std::size_t)> beforeEach;

  bool SendText(std::u32string_view text) override {
    typed += text;
    if (typedAll) *typedAll += text;
    return true;
  }
  bool SendReturn() override {
    typed += U'\n';
    if (typedAll) *typedAll += U'\n';
    return true;
  }
  bool TargetHasFocus() override {
    if (beforeEach) beforeEach(*this, typed.size());
    return focus && !gone;
  }
  bool UserHoldsModifier() override { return modifier; }
  bool TargetGone() override { return gone; }
  void RestoreKeys() override {
    ++restored;
    if (restoredTotal) ++*restoredTotal;
  }
};

// A desk whose windows are the test's: one click answered per pick.
struct FakeDesk final : KeyboardDesk {
  std::deque<WindowId> clicks;
  std::vector<WindowId> existing{7, 9};
  WindowId ours = 9;
  RecordingKeys* keys = nullptr;  // the last keys handed out, while the host keeps them
  std::u32string typed;           // by every keys handed out
  std::vector<WindowId> activated;
  bool open = true;
  int restores = 0;
  int picks = 0;
  // Runs while a pick waits for the click (after the host's first wait).
  std::function<void()> whilePicking;

  bool Open(std::string& why) override {
    if (!open) why = "Aucun serveur X n'est joignable";
    return open;
  }
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override {
    ++picks;
    if (!keepWaiting() || clicks.empty()) return 0;
    if (whilePicking) whilePicking();
    const WindowId clicked = clicks.front();
    clicks.pop_front();
    return clicked;
  }
  bool Exists(WindowId window) override { return std::count(existing.begin(), existing.end(), window) > 0; }
  bool IsOurs(WindowId window) override { return window == ours; }
  std::string Title(WindowId window) override { return window == 7 ? "Lettre à Œdipe — LibreOffice" : "?"; }
  void Activate(WindowId window) override { activated.push_back(window); }
  std::unique_ptr<KeyboardBackend> KeysFor(WindowId) override {
    auto made = std::make_unique<RecordingKeys>();
    keys = made.get();
    made->restoredTotal = &restores;
    made->typedAll = &typed;
    return made;
  }

  // Desks for the host, which owns each one it makes: they hand every call
  // to this one.
  DeskFactory Factory() {
    return [this] { return std::unique_ptr<KeyboardDesk>(new Forward(*this)); };
  }

 private:
  struct Forward final : KeyboardDesk {
    explicit Forward(FakeDesk& to) : to_(to) {}
    bool Open(std::string& why) override { return to_.Open(why); }
    WindowId PickWindow(const std::function<bool()>& keepWaiting) override { return to_.PickWindow(keepWaiting); }
    bool Exists(WindowId w) override { return to_.Exists(w); }
    bool IsOurs(WindowId w) override { return to_.IsOurs(w); }
    std::string Title(WindowId w) override { return to_.Title(w); }
    void Activate(WindowId w) override { to_.Activate(w); }
    std::unique_ptr<KeyboardBackend> KeysFor(WindowId w) override { return to_.KeysFor(w); }
    FakeDesk& to_;
  };
};
