/*
 * Turns text into keysyms that the session presses and releases, and calls KeySent after each key
 * that went out.
 */
#include "word/hosts/keyboard/PortalKeys.h"

#include <xkbcommon/xkbcommon.h>

#include "word/hosts/keyboard/PortalSession.h"

PortalKeys::PortalKeys(std::shared_ptr<PortalSession> session, std::function<bool()> oursHasFocus,
                       std::function<void()> sent)
    : FocuslessKeys(std::move(oursHasFocus), std::move(sent)), session_(std::move(session)) {}

PortalKeys::~PortalKeys() {
  if (session_) session_->Close();
}

bool PortalKeys::Press(std::uint32_t keysym) {
  // A character with no keysym, or a key the session would not send, counts as not sent.
  if (keysym == XKB_KEY_NoSymbol || !session_->Press(keysym)) return false;
  KeySent();
  return true;
}

bool PortalKeys::SendText(std::u32string_view text) {
  bool all = true;
  // Press comes before `&& all`, so every character is still tried after one fails; the result is
  // false if any failed.
  for (const char32_t c : text) all = Press(xkb_utf32_to_keysym(c)) && all;
  return all;
}

bool PortalKeys::SendReturn() { return Press(XKB_KEY_Return); }

bool PortalKeys::TargetGone() { return session_->state() != PortalSession::State::Started; }

std::string PortalKeys::WhyGone() const { return session_->why(); }
