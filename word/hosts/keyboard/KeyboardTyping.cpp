#include "word/hosts/keyboard/KeyboardTyping.h"

#include "generator/Cp1252.h"
#include "word/hosts/keyboard/KeyboardBackend.h"

namespace {

// The paragraph break, whichever way the text ends its line.
constexpr char32_t kBreak = U'\r';

std::u32string Characters(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      characters.push_back(kBreak);
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    characters.push_back(cp1252::ToUnicode(static_cast<unsigned char>(c)));
  }
  return characters;
}

}  // namespace

KeyboardTyping::KeyboardTyping(KeyboardBackend& keys, std::string title) : keys_(keys), title_(std::move(title)) {}

KeyboardTyping::Result KeyboardTyping::WhyNotNow() {
  // The focus cannot be in a window that is gone: ask only then.
  if (keys_.TargetGone()) return {Outcome::Gone, {}};
  if (keys_.UserHoldsModifier())
    return {Outcome::Waiting,
            "En attente : une touche Ctrl, Maj, Alt, AltGr ou Super est enfoncée ; rien n'est tapé avant qu'elle "
            "soit relâchée."};
  if (std::string why = keys_.WhyNoFocus(); !why.empty()) return {Outcome::Waiting, std::move(why)};
  return {Outcome::Waiting, "En attente de la fenêtre « " + title_ + " »"};
}

KeyboardTyping::Result KeyboardTyping::Send(std::u32string& text) {
  std::size_t sent = 0;
  Result result;
  while (sent < text.size()) {
    // Checked before each character: the user may click elsewhere or press
    // Ctrl at any moment, and a key of ours must then not go out.
    if (!keys_.TargetHasFocus() || keys_.UserHoldsModifier()) {
      result = WhyNotNow();
      break;
    }
    const char32_t c = text[sent];
    if (c == kBreak)
      keys_.SendReturn();
    else
      keys_.SendText(std::u32string_view(&text[sent], 1));
    ++sent;
  }
  text.erase(0, sent);
  return result;
}

KeyboardTyping::Result KeyboardTyping::Type(std::string_view text) {
  Result result;
  if (!owed_.empty()) {
    result = Send(owed_);
    // The new text waits behind what is owed.
    if (result.outcome != Outcome::Sent) return result;
  }
  std::u32string characters = Characters(text);
  const std::size_t before = characters.size();
  result = Send(characters);
  if (result.outcome == Outcome::Gone) return result;
  if (characters.size() == before && before > 0) return result;  // nothing went: hand it over again
  // Part of it went: the rest is owed, and the text counts as taken.
  owed_ = std::move(characters);
  return {Outcome::Sent, {}};
}
