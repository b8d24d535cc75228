#pragma once
// A real LibreOffice Writer showing its windows on the test's X server, as
// the Writer host starts it (its own profile, folder and pipe), with
// everything Writer does to what is typed switched off in that profile:
// AutoCorrect while typing (replacements, capitals, quotes, dashes, links,
// double spaces, French spaces, numbering) and word completion, so that
// the text read back over UNO is the keys that arrived. And the typing
// that the program does at its fastest speed, into one of its windows.

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XHierarchicalPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "tests/support/GeneratorSentences.h"
#include "tests/support/TempFolder.h"
#include "word/hosts/keyboard/KeyboardTyping.h"
#include "word/hosts/writer/UnoSession.h"
// Xlib last: its macros (None, Bool) would break the headers above.
#include <X11/XKBlib.h>

#include "tests/keyboard/XSession.h"
#include "word/hosts/keyboard/X11Desk.h"

namespace writer_on_x {

// Sentences of the default lists, the same ones for the same seed
// (Windows-1252, each ending in ". ").
inline std::vector<std::string> Sentences(std::uint64_t seed, int count) {
  static const VectorStore store{DefaultLists()};
  ClockSeededRandom random;
  random.FixSeed(seed);
  PipeauGenerator generator(store, random);
  std::vector<std::string> sentences;
  for (int n = 0; n < count; ++n) sentences.push_back(NextSentence(generator, n));
  return sentences;
}

class Writer {
 public:
  // Starts the office on `x`; check error() afterwards.
  explicit Writer(const xsession::Xvfb& x) : x_(x) {
    // The office's files in a folder of the test's own (no runtime folder,
    // which would be chosen first), and its windows on the test's server.
    setenv("TMPDIR", temporary_.path().c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", x.name().c_str(), 1);
    session_ = std::make_unique<UnoSession>(UnoSession::Limits{}, nullptr);
    unsetenv("DISPLAY");
    if (!session_->connected()) {
      error_ = session_->error();
      return;
    }
    if (!session_->visible()) {
      error_ = "this LibreOffice cannot show a window";
      return;
    }
    try {
      SwitchOffWhatChangesTypedText();
    } catch (const css::uno::Exception& e) {
      error_ = "the office's settings: " + UnoSession::FromOffice(e.Message);
    }
  }
  ~Writer() {
    Close();
    session_->End(std::chrono::seconds(5));
    session_.reset();
    unsetenv("TMPDIR");
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  const std::string& error() const { return error_; }

  // A new, empty document in a window of its own (the previous one closed);
  // its X window, None when it did not show.
  Window NewDocument() {
    Close();
    document_.set(session_->desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}),
                  css::uno::UNO_QUERY_THROW);
    const std::string title = UnoSession::FromOffice(
        css::uno::Reference<css::frame::XTitle>(document_, css::uno::UNO_QUERY_THROW)->getTitle());
    return x_.FindWindowWhere([&](const std::string& name) { return name.rfind(title + " - ", 0) == 0; });
  }

  // The document's paragraphs (Windows-1252).
  std::vector<std::string> Paragraphs() const {
    std::string text = UnoSession::FromOffice(document_->getText()->getString());
    std::vector<std::string> paragraphs;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find_first_of("\r\n", from)) != std::string::npos;) {
      paragraphs.push_back(text.substr(from, at - from));
      from = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    }
    paragraphs.push_back(text.substr(from));
    return paragraphs;
  }

 private:
  // Through the office's configuration, as Tools > AutoCorrect Options
  // would write it into the profile.
  void SwitchOffWhatChangesTypedText() {
    css::uno::Reference<css::lang::XComponent> bridge;
    const auto context = UnoSession::Dial(session_->process().pipeName(), session_->process().pid(), bridge);
    struct Node {
      const char* path;
      std::vector<const char*> off;
    };
    const Node nodes[] = {
        {"/org.openoffice.Office.Common/AutoCorrect",
         {"UseReplacementTable", "TwoCapitalsAtStart", "CapitalAtStartSentence", "ChangeUnderlineWeight",
          "SetInetAttribute", "ChangeOrdinalNumber", "ChangeDash", "AddNonBreakingSpace", "TransliterateRTL",
          "ChangeAngleQuotes", "RemoveDoubleSpaces", "CorrectAccidentalCapsLock", "ReplaceSingleQuote",
          "ReplaceDoubleQuote"}},
        {"/org.openoffice.Office.Writer/AutoFunction",
         {"Format/ByInput/Enable", "Format/ByInput/ChangeDash", "Format/ByInput/DelSpacesAtStartEnd",
          "Format/ByInput/DelSpacesBetween", "Format/ByInput/ApplyNumbering/Enable", "Format/ByInput/ChangeToBorders",
          "Format/ByInput/ChangeToTable", "Format/ByInput/ReplaceStyle", "Completion/Enable"}},
        // No tip of the day over the first document's window.
        {"/org.openoffice.Office.Common/Misc", {"ShowTipOfTheDay"}},
    };
    const auto provider = css::configuration::theDefaultProvider::get(context);
    for (const Node& node : nodes) {
      css::beans::NamedValue path;
      path.Name = "nodepath";
      path.Value <<= rtl::OUString::createFromAscii(node.path);
      css::uno::Sequence<css::uno::Any> arguments(1);
      arguments.getArray()[0] <<= path;
      const auto access =
          provider->createInstanceWithArguments("com.sun.star.configuration.ConfigurationUpdateAccess", arguments);
      const css::uno::Reference<css::beans::XHierarchicalPropertySet> settings(access, css::uno::UNO_QUERY_THROW);
      for (const char* name : node.off)
        settings->setHierarchicalPropertyValue(rtl::OUString::createFromAscii(name), css::uno::Any(false));
      css::uno::Reference<css::util::XChangesBatch>(access, css::uno::UNO_QUERY_THROW)->commitChanges();
    }
    bridge->dispose();
  }

  void Close() {
    if (!document_.is()) return;
    try {
      css::uno::Reference<css::util::XCloseable>(document_, css::uno::UNO_QUERY_THROW)->close(true);
    } catch (const css::uno::Exception&) {
    }
    document_.clear();
  }

  const xsession::Xvfb& x_;
  TempFolder temporary_;
  std::unique_ptr<UnoSession> session_;
  std::string error_;
  css::uno::Reference<css::text::XTextDocument> document_;
};

// What the program does at its fastest speed: one character at each tick
// of its timer, which starts again 10 ms after each character went out,
// through the keyboard host's rules, a sentence, then a paragraph break.
// With `turbo`, each sentence is handed over whole, as Turbo does.
struct Typed {
  std::size_t characters = 0;
  double seconds = 0;
  bool waited = false;  // the host said it had to wait (the focus, a modifier)
};
inline Typed TypeAtFastestSpeed(KeyboardTyping& typing, const std::vector<std::string>& sentences, bool turbo = false) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kTick = std::chrono::milliseconds(10);
  Typed typed;
  const auto start = Clock::now();
  const auto send = [&](std::string_view text) {
    while (typing.Type(text).outcome == KeyboardTyping::Outcome::Waiting) {
      typed.waited = true;
      std::this_thread::sleep_for(kTick);
    }
    typed.characters += text.size();
    std::this_thread::sleep_for(kTick);
  };
  for (const std::string& sentence : sentences) {
    if (turbo)
      send(sentence);
    else
      for (std::size_t i = 0; i < sentence.size(); ++i) send(std::string_view(sentence).substr(i, 1));
    send("\r");
  }
  typed.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return typed;
}

// The sentences that did not come back as they were typed, each as its own
// paragraph, in order: what was typed and what Writer holds there.
struct Wrong {
  std::size_t sentence;
  std::string typed, got;
};
inline std::vector<Wrong> Judge(const std::vector<std::string>& sentences, const std::vector<std::string>& paragraphs) {
  std::vector<Wrong> wrong;
  for (std::size_t n = 0; n < sentences.size(); ++n) {
    const std::string got = n < paragraphs.size() ? paragraphs[n] : "<nothing>";
    if (got != sentences[n]) wrong.push_back({n, sentences[n], got});
  }
  // After the last break, an empty paragraph and nothing else.
  if (paragraphs.size() != sentences.size() + 1 || !paragraphs.back().empty())
    wrong.push_back({sentences.size(), "", paragraphs.size() > sentences.size() ? paragraphs.back() : "<missing>"});
  return wrong;
}

// The document once Writer has handled every key: as many paragraphs as
// `count` and nothing changing for a while (or what it holds after `limit`).
inline std::vector<std::string> ParagraphsOnceSettled(const Writer& writer, std::size_t count,
                                                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  std::vector<std::string> seen = writer.Paragraphs();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int still = 0;
  while (std::chrono::steady_clock::now() < deadline && still < 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<std::string> now = writer.Paragraphs();
    still = now == seen && now.size() >= count ? still + 1 : 0;
    seen = std::move(now);
  }
  return seen;
}

}  // namespace writer_on_x
