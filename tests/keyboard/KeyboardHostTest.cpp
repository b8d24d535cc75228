// The keyboard host's rules, above a recording fake of the keys: what goes
// out, what waits (the focus elsewhere, a held modifier), what is owed when
// the focus leaves in the middle of a text, the lost window; and the host
// behind msWord: the window chosen or given, the count of what was sent.

#include <gtest/gtest.h>

#include <deque>

#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/KeyboardTyping.h"

namespace {

// Keys that write what they type, and a window whose focus, modifiers and
// life the test sets; `script` may change them before a given character.
struct RecordingKeys final : KeyboardBackend {
  std::u32string typed;
  bool focus = true;
  bool modifier = false;
  bool gone = false;
  int restored = 0;
  int* restoredTotal = nullptr;  // outlives the keys
  // Before the character typed[n] is sent, this runs (the user acting).
  std::function<void(RecordingKeys&, std::size_t)> beforeEach;

  bool SendText(std::u32string_view text) override {
    typed += text;
    return true;
  }
  bool SendReturn() override {
    typed += U'\n';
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

TEST(KeyboardTyping, SendsEachCharacterAndABreakAsReturn) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Terminal");
  EXPECT_EQ(typing
                .Type("\x8C"
                      "uvre \xAB \xE0 l\x92\xE9t\xE9 \xBB \x80.")
                .outcome,
            KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(typing.Type("\r\n").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(typing.Type("a\rb\nc").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"Œuvre « à l’été » €.\na\nb\nc");
}

TEST(KeyboardTyping, WaitsForTheFocusAndForTheUsersModifiers) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Mon document");
  keys.focus = false;
  auto result = typing.Type("abc");
  EXPECT_EQ(result.outcome, KeyboardTyping::Outcome::Waiting);
  EXPECT_EQ(result.why, "En attente de la fenêtre « Mon document »");
  keys.focus = true;
  keys.modifier = true;
  result = typing.Type("abc");
  EXPECT_EQ(result.outcome, KeyboardTyping::Outcome::Waiting);
  EXPECT_NE(result.why.find("Ctrl"), std::string::npos);
  EXPECT_EQ(keys.typed, U"");
  keys.modifier = false;
  EXPECT_EQ(typing.Type("abc").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"abc");
}

TEST(KeyboardTyping, TextCutShortIsOwedAndGoesFirst) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Terminal");
  // The user clicks elsewhere after two characters of the sentence.
  keys.beforeEach = [](RecordingKeys& k, std::size_t n) {
    if (n == 2) k.focus = false;
  };
  EXPECT_EQ(typing.Type("abcd").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"ab");
  EXPECT_EQ(typing.owed(), 2u);
  keys.beforeEach = nullptr;
  // Still away: the next text waits behind what is owed, and nothing goes.
  EXPECT_EQ(typing.Type("e").outcome, KeyboardTyping::Outcome::Waiting);
  keys.focus = true;
  EXPECT_EQ(typing.Type("e").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"abcde");
  EXPECT_EQ(typing.owed(), 0u);
}

TEST(KeyboardTyping, AWindowThatIsGoneIsSaid) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Terminal");
  keys.beforeEach = [](RecordingKeys& k, std::size_t n) {
    if (n == 1) k.gone = true;
  };
  EXPECT_EQ(typing.Type("abc").outcome, KeyboardTyping::Outcome::Gone);
  EXPECT_EQ(keys.typed, U"a");
}

// A desk whose windows are the test's: one click answered per pick.
struct FakeDesk final : KeyboardDesk {
  std::deque<WindowId> clicks;
  std::vector<WindowId> existing{7, 9};
  WindowId ours = 9;
  RecordingKeys* keys = nullptr;  // the last keys handed out
  std::vector<WindowId> activated;
  bool open = true;
  int restores = 0;

  bool Open(std::string& why) override {
    if (!open) why = "Aucun serveur X n'est joignable";
    return open;
  }
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override {
    if (!keepWaiting() || clicks.empty()) return 0;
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
    return made;
  }
};

struct HostFixture {
  explicit HostFixture(WindowId window = 0) {
    RegisterKeyboardHost(
        registry, [this] { return std::unique_ptr<KeyboardDesk>(new Forward(desk)); }, nullptr, window);
    registry.Choose("keyboard");
  }
  // The registry owns its desk: this one hands the calls to the test's.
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
  FakeDesk desk;
  HostRegistry registry;
  MsWord word{registry};
};

TEST(KeyboardHost, TheClickedWindowIsTheDocumentAndTheCountCountsWhatWasSent) {
  HostFixture host;
  host.desk.clicks = {7};
  ASSERT_TRUE(host.word.StartWord());
  host.word.SetWordVisible(true);
  // The title, in the program's Windows-1252, "?" for what it lacks.
  EXPECT_EQ(host.word.NewDocument(),
            "Lettre \xE0 \x8C"
            "dipe \x97 LibreOffice");
  EXPECT_EQ(host.desk.activated, std::vector<WindowId>{7});
  EXPECT_EQ(host.word.InsertSentence("Bonjour. "), 1);
  host.desk.keys->focus = false;
  EXPECT_EQ(host.word.InsertSentence("Encore. "), 1) << "nothing sent: not counted";
  EXPECT_EQ(host.word.waiting(), "En attente de la fenêtre « Lettre à Œdipe — LibreOffice »");
  host.desk.keys->focus = true;
  EXPECT_EQ(host.word.InsertSentence("Encore. "), 2);
  EXPECT_EQ(host.word.waiting(), "");
  host.word.InsertParagraph();
  EXPECT_EQ(host.desk.keys->typed, U"Bonjour. Encore. \n");
  host.desk.keys->gone = true;
  host.word.InsertSentence("Perdu. ");
  EXPECT_EQ(host.word.lost().what, Gone::Document);
  EXPECT_EQ(host.word.lost().reason, "sa fenêtre a été fermée");
}

TEST(KeyboardHost, NoDocumentWhenThePickIsCancelledOrOursOrThereIsNoDisplay) {
  HostFixture host;
  ASSERT_TRUE(host.word.StartWord());
  host.desk.clicks = {0};  // Escape
  EXPECT_EQ(host.word.NewDocument(), "");
  EXPECT_EQ(host.word.documentRefusal(), "Aucune fenêtre n'a été choisie : rien n'a été tapé.");
  host.desk.clicks = {9};  // our own window
  EXPECT_EQ(host.word.NewDocument(), "");
  EXPECT_FALSE(host.word.documentRefusal().empty());
  EXPECT_TRUE(host.desk.activated.empty());

  HostFixture noDisplay;
  noDisplay.desk.open = false;
  ASSERT_TRUE(noDisplay.word.StartWord()) << "the program starts; Play says why";
  EXPECT_EQ(noDisplay.word.NewDocument(), "");
  EXPECT_EQ(noDisplay.word.documentRefusal(), "Aucun serveur X n'est joignable");
}

TEST(KeyboardHost, AGivenWindowIsTakenWithoutAClickWhileItExists) {
  HostFixture host(7);
  ASSERT_TRUE(host.word.StartWord());
  EXPECT_FALSE(host.word.NewDocument().empty());
  host.desk.existing = {9};
  host.desk.clicks = {};
  EXPECT_EQ(host.word.NewDocument(), "") << "gone: the user is asked to click, and did not";
}

TEST(KeyboardHost, QuitGivesTheLentKeysBack) {
  HostFixture host;
  host.desk.clicks = {7};
  ASSERT_TRUE(host.word.StartWord());
  ASSERT_FALSE(host.word.NewDocument().empty());
  host.word.InsertSentence("Un. ");
  host.word.QuitWord();
  EXPECT_GE(host.desk.restores, 1);
}

}  // namespace
