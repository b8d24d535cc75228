#include "word/hosts/keyboard/PortalKeys.h"

#include <xkbcommon/xkbcommon.h>

#include "word/hosts/keyboard/PortalSession.h"

PortalKeys::PortalKeys(std::shared_ptr<PortalSession> session, std::function<bool()> oursHasFocus,
                       std::function<void()> sent)
    : session_(std::move(session)), oursHasFocus_(std::move(oursHasFocus)), sent_(std::move(sent)) {}

PortalKeys::~PortalKeys() {
  if (session_) session_->Close();
}

bool PortalKeys::Press(std::uint32_t keysym) {
  if (keysym == XKB_KEY_NoSymbol || !session_->Press(keysym)) return false;
  if (sent_) sent_();
  return true;
}

bool PortalKeys::SendText(std::u32string_view text) {
  bool all = true;
  for (const char32_t c : text) all = Press(xkb_utf32_to_keysym(c)) && all;
  return all;
}

bool PortalKeys::SendReturn() { return Press(XKB_KEY_Return); }

bool PortalKeys::TargetHasFocus() { return !TargetGone() && !oursHasFocus_(); }

bool PortalKeys::TargetGone() { return session_->state() != PortalSession::State::Started; }

std::string PortalKeys::WhyNoFocus() const {
  return "En attente : une fenêtre de Word Jargonix a le clavier ; cliquez dans la fenêtre où taper le pipeau.";
}

std::string PortalKeys::WhyGone() const { return session_->why(); }
