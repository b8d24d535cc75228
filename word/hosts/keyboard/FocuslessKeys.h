#pragma once
// What the two ways of sending keys on Wayland (the portal, the virtual
// keyboard) share: nobody may read there which window has the keyboard, so
// the keys wait only while one of our own windows has it (the user clicking
// Pause or Stop), and each key sent is told, so that our windows drop what
// reaches them of it.

#include <functional>
#include <string>
#include <utility>

#include "word/hosts/keyboard/KeyboardBackend.h"

class FocuslessKeys : public KeyboardBackend {
 public:
  bool TargetHasFocus() final { return !TargetGone() && !oursHasFocus_(); }
  std::string WhyNoFocus() const final {
    return "En attente : une fenêtre de Word Jargonix a le clavier ; cliquez dans la fenêtre où taper le pipeau.";
  }

 protected:
  // `oursHasFocus` says whether a window of this program has the keyboard;
  // `sent` is called after each key went out.
  FocuslessKeys(std::function<bool()> oursHasFocus, std::function<void()> sent)
      : oursHasFocus_(std::move(oursHasFocus)), sent_(std::move(sent)) {}
  void KeySent() const {
    if (sent_) sent_();
  }

 private:
  std::function<bool()> oursHasFocus_;
  std::function<void()> sent_;
};
