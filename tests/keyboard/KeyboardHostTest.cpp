// The keyboard host's rules, above a recording fake of the keys: what goes
// out, what waits (the focus elsewhere, a held modifier), what is owed when
// the focus leaves in the middle of a text, the lost window; and the host
// behind msWord: the window chosen or given, the count of what was sent.

#include <gtest/gtest.h>

#include "tests/keyboard/FakeDesk.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardTyping.h"

namespace {

// Typing goes straight to a RecordingKeys with no desk; focus stays true and no modifier is held,
// so every Type call here is expected to finish Sent.
TEST(KeyboardTyping, SendsEachCharacterAndABreakAsReturn) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Terminal");
  EXPECT_EQ(typing
                .Type("\x8C"
                      "uvre \xAB \xE0 l\x92\xE9t\xE9 \xBB \x80.")
                .outcome,
            KeyboardTyping::Outcome::Sent);
  // "\r\n" gives a single break and each lone '\r' or '\n' gives one too: the expected string
  // holds one '\n' after the period, then "a\nb\nc" from "a\rb\nc".
  EXPECT_EQ(typing.Type("\r\n").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(typing.Type("a\rb\nc").outcome, KeyboardTyping::Outcome::Sent);
  // The Windows-1252 bytes of the first text reach SendText as the Unicode characters written
  // here, so the host converts before sending.
  EXPECT_EQ(keys.typed, U"Œuvre « à l’été » €.\na\nb\nc");
}

TEST(KeyboardTyping, WaitsForTheFocusAndForTheUsersModifiers) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Mon document");
  // With focus false, TargetHasFocus answers false, so Type reports Waiting with the title given
  // at construction in its notice and sends nothing.
  keys.focus = false;
  auto result = typing.Type("abc");
  EXPECT_EQ(result.outcome, KeyboardTyping::Outcome::Waiting);
  EXPECT_EQ(result.why, "En attente de la fenêtre « Mon document »");
  keys.focus = true;
  // Focus alone is not enough: a held modifier also holds the text back, and the notice names Ctrl
  // so the user knows what to release.
  keys.modifier = true;
  result = typing.Type("abc");
  EXPECT_EQ(result.outcome, KeyboardTyping::Outcome::Waiting);
  EXPECT_NE(result.why.find("Ctrl"), std::string::npos);
  // The waiting text is not queued: after the third call typed is "abc" once, not three times.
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
  // A text cut short still reports Sent, and its unsent rest is recorded: 4 characters minus 2
  // typed gives owed() == 2.
  EXPECT_EQ(typing.Type("abcd").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"ab");
  EXPECT_EQ(typing.owed(), 2u);
  keys.beforeEach = nullptr;
  // Still away: the next text waits behind what is owed, and nothing goes.
  EXPECT_EQ(typing.Type("e").outcome, KeyboardTyping::Outcome::Waiting);
  keys.focus = true;
  // Once focus is back, the owed "cd" goes before the new "e", giving "abcde" with nothing left
  // owed.
  EXPECT_EQ(typing.Type("e").outcome, KeyboardTyping::Outcome::Sent);
  EXPECT_EQ(keys.typed, U"abcde");
  EXPECT_EQ(typing.owed(), 0u);
}

TEST(KeyboardTyping, AWindowThatIsGoneIsSaid) {
  RecordingKeys keys;
  KeyboardTyping typing(keys, "Terminal");
  keys.beforeEach = [](RecordingKeys& k, std::size_t n) {
    // gone turns true before the second character; TargetHasFocus then also answers false, yet the
    // result is Gone rather than Waiting, with only "a" sent.
    if (n == 1) k.gone = true;
  };
  EXPECT_EQ(typing.Type("abc").outcome, KeyboardTyping::Outcome::Gone);
  EXPECT_EQ(keys.typed, U"a");
}

// MsWord is declared last so it is built after desk and registry, which it uses; with the default
// window 0 the tests below get the document window from a click.
struct HostFixture {
  explicit HostFixture(WindowId window = 0) {
    RegisterKeyboardHost(registry, desk.Factory(), nullptr, window);
    registry.Choose("keyboard");
  }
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
  // InsertSentence returns how many sentences have gone out so far.
  EXPECT_EQ(host.word.InsertSentence("Bonjour. "), 1);
  // desk.keys points at the keys the host still holds, so the test can change their focus mid-run.
  host.desk.keys->focus = false;
  EXPECT_EQ(host.word.InsertSentence("Encore. "), 1) << "nothing sent: not counted";
  EXPECT_EQ(host.word.waiting(), "En attente de la fenêtre « Lettre à Œdipe — LibreOffice »");
  host.desk.keys->focus = true;
  // With focus back, the waiting sentence goes, the count reaches 2 and the waiting notice clears.
  EXPECT_EQ(host.word.InsertSentence("Encore. "), 2);
  EXPECT_EQ(host.word.waiting(), "");
  host.word.InsertParagraph();
  EXPECT_EQ(host.desk.keys->typed, U"Bonjour. Encore. \n");
  // Marking the keys gone makes the next sentence lose the document, with the reason given below.
  host.desk.keys->gone = true;
  host.word.InsertSentence("Perdu. ");
  EXPECT_EQ(host.word.lost().what, Gone::Document);
  EXPECT_EQ(host.word.lost().reason, "sa fenêtre a été fermée");
}

TEST(KeyboardHost, NoDocumentWhenThePickIsCancelledOrOursOrThereIsNoDisplay) {
  HostFixture host;
  ASSERT_TRUE(host.word.StartWord());
  host.desk.clicks = {0};  // Escape
  // A pick answered with 0 gives an empty title, and the refusal says nothing was typed.
  EXPECT_EQ(host.word.NewDocument(), "");
  EXPECT_EQ(host.word.documentRefusal(), "Aucune fenêtre n'a été choisie : rien n'a été tapé.");
  host.desk.clicks = {9};  // our own window
  // Window 9 is the fake's own by IsOurs, so it is refused too; activated stays empty, so neither
  // refused window was activated.
  EXPECT_EQ(host.word.NewDocument(), "");
  EXPECT_FALSE(host.word.documentRefusal().empty());
  EXPECT_TRUE(host.desk.activated.empty());

  HostFixture noDisplay;
  // Open fails with the fake's reason, which becomes the document refusal, while StartWord itself
  // still succeeds.
  noDisplay.desk.open = false;
  ASSERT_TRUE(noDisplay.word.StartWord()) << "the program starts; Play says why";
  EXPECT_EQ(noDisplay.word.NewDocument(), "");
  EXPECT_EQ(noDisplay.word.documentRefusal(), "Aucun serveur X n'est joignable");
}

TEST(KeyboardHost, AGivenWindowIsTakenWithoutAClickWhileItExists) {
  // Window 7 is given at registration and exists in the fake, so NewDocument finds a title with no
  // click queued.
  HostFixture host(7);
  ASSERT_TRUE(host.word.StartWord());
  EXPECT_FALSE(host.word.NewDocument().empty());
  // Without 7 in existing, Exists fails for the given window and the host asks for a click; with
  // none queued PickWindow returns 0.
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
  // restores adds up RestoreKeys over every keys the fake handed out, through restoredTotal, so
  // QuitWord must give back at least one.
  EXPECT_GE(host.desk.restores, 1);
}

}  // namespace
