#pragma once
// The keyboard host's rules, whatever presses the keys: a character goes
// out only while the chosen window has the keyboard and the user holds no
// modifier; otherwise nothing is sent and the caller hears why, to try
// again later. A window that is gone is a lost document. Text cut short by
// the focus leaving in the middle of it is owed, and goes out first when
// the window has the keyboard again.

#include <string>
#include <string_view>

class KeyboardBackend;

class KeyboardTyping {
 public:
  // `title` (UTF-8) names the window in what the user reads.
  KeyboardTyping(KeyboardBackend& keys, std::string title);

  enum class Outcome {
    Sent,     // the text is out (or owed, when the focus left in its middle)
    Waiting,  // nothing of it was sent: hand it over again later
    Gone,     // the window is gone
  };
  struct Result {
    Outcome outcome = Outcome::Sent;
    std::string why;  // for Waiting, the sentence the user reads
  };

  // Windows-1252 text; CR LF, CR or LF alone is one paragraph break (Return).
  Result Type(std::string_view text);

  // What is owed of text cut short, in characters (for tests).
  std::size_t owed() const { return owed_.size(); }

 private:
  // Sends `text` from its start while the window may have it; what is left
  // stays in `text`. Outcome::Sent when all of it went.
  Result Send(std::u32string& text);
  Result WhyNotNow();

  KeyboardBackend& keys_;
  std::string title_;
  std::u32string owed_;
};
