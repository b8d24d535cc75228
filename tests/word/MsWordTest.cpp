/*
 * Tests MsWord against a recording host that journals every automation call and can be told to
 * fail chosen members or to lose the document or the application. Tests mark the journal and
 * compare only the calls made after the mark. Ready brings MsWord to a started state with
 * Document1 open and a count of 3. The tests cover starting and reconnecting, each step of opening
 * a document failing in turn, typing and sentence counting, scrolling by count, the handling of a
 * lost document or application, and quitting.
 */
#include "word/MsWord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/RecordingHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MsWordTest : public ::testing::Test {
 protected:
  RecordingHost host;
  MsWord word{host};

  std::size_t mark = 0;
  // Mark stores the journal's length so that Since returns only later calls, which keeps setup
  // calls out of the expectations.
  void Mark() { mark = host.calls().size(); }
  std::vector<std::string> Since() const { return host.JournalSince(mark); }

  // Started, with one document open and a count of 3.
  void Ready() {
    ASSERT_TRUE(word.StartWord());
    ASSERT_EQ(word.NewDocument(), "Document1");
    // Three sentences of "x" give Document1 the text "xxx" and the count of 3 that later tests
    // check against.
    for (int i = 0; i < 3; ++i) word.InsertSentence("x");
    Mark();
  }
};

TEST_F(MsWordTest, StartCreatesThenObtainsTheRunningApplication) {
  EXPECT_TRUE(word.StartWord());
  EXPECT_TRUE(word.StartWord());
  // The first start creates the application and the second looks up the running one, since it is
  // already connected; each start then asks for a new window.
  EXPECT_THAT(host.Journal(), ElementsAre("registry.create Word.Application()", "application.newwindow()",
                                          "registry.running Word.Application()", "application.newwindow()"));
}

TEST_F(MsWordTest, StartFailsOnlyWithoutAnApplication) {
  host.Fail("create Word.Application");
  EXPECT_FALSE(word.StartWord());
  EXPECT_THAT(host.Journal(), ElementsAre("!registry.create Word.Application()"));

  host.ClearFailures();
  // A failing newwindow does not fail the start: only having no application does.
  host.Fail("newwindow");
  EXPECT_TRUE(word.StartWord());
  // Connected: a failing look-up of the running one keeps the application.
  host.Fail("running Word.Application");
  EXPECT_TRUE(word.StartWord());
  EXPECT_TRUE(word.HasApplication());
}

TEST_F(MsWordTest, VisibleIsAnAutomationBoolean) {
  word.SetWordVisible(true);
  EXPECT_THAT(host.Journal(), IsEmpty()) << "no application, no call";
  word.StartWord();
  Mark();
  word.SetWordVisible(true);
  word.SetWordVisible(false);
  // Automation booleans are -1 for true and 0 for false.
  EXPECT_THAT(Since(), ElementsAre("application.put Visible(Bool -1)", "application.put Visible(Bool 0)"));
}

TEST_F(MsWordTest, NewDocumentMakesTheCallsOfItsSteps) {
  word.StartWord();
  Mark();
  EXPECT_EQ(word.NewDocument(), "Document1");
  EXPECT_THAT(Since(), ElementsAre("application.get documents()", "documents.Add()", "application.get activeDocument()",
                                   "document.get Name()", "application.get documents(VariantRef -> Text \"Document1\")",
                                   "application.get activewindow()", "document.get Range()", "window.put view(I2 1)"));
  // A new document restarts the count at 0.
  EXPECT_EQ(word.Count(), 0);
}

// Each step of NewDocument failing in turn, after an earlier document left a
// window held and a count of 3.
struct StepFailure {
  const char* name;
  const char* member;
  // This is the number of arguments of the call made to fail. It tells the two documents calls
  // apart: 0 for the collection and 1 for the lookup by name. It is -1 for members that appear
  // only once in the sequence.
  int argCount;
  const char* result;
  std::int32_t count;  // afterwards
  // This says whether a range is still held afterwards, which decides whether later typing reaches
  // any document.
  bool range;
  const char* textGoesTo;  // the document that receives later text
};

class NewDocumentStep : public MsWordTest, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(NewDocumentStep, FailsAlone) {
  const StepFailure& c = GetParam();
  Ready();
  host.Fail(c.member, c.argCount);
  EXPECT_EQ(word.NewDocument(), c.result);
  EXPECT_EQ(word.Count(), c.count);
  EXPECT_EQ(word.HasRange(), c.range);
  EXPECT_TRUE(word.HasWindow());
  word.InsertSentence("mot");
  if (c.textGoesTo[0]) {
    // Document1 already holds the "xxx" typed by Ready, so its first three characters are skipped.
    // An empty textGoesTo marks the row where no range is held and nothing gets typed.
    EXPECT_EQ(host.texts().at(c.textGoesTo).substr(c.textGoesTo == std::string("Document1") ? 3 : 0), "mot");
  }
}

// Only a failing Range keeps the earlier count of 3 and drops the range. Every other failure still
// resets the count to 0 and leaves text going either to the active document or to the one Add
// made.
INSTANTIATE_TEST_SUITE_P(
    MsWord, NewDocumentStep,
    ::testing::Values(StepFailure{"Nothing", "none", -1, "Document2", 0, true, "Document2"},
                      // The active document is still the earlier one, found by name.
                      StepFailure{"Documents", "documents", 0, "Document1", 0, true, "Document1"},
                      StepFailure{"Add", "Add", -1, "Document1", 0, true, "Document1"},
                      // No name: the lookup by "" fails, Add's document stays.
                      StepFailure{"ActiveDocument", "activeDocument", -1, "", 0, true, "Document2"},
                      StepFailure{"Name", "Name", -1, "", 0, true, "Document2"},
                      StepFailure{"DocumentByName", "documents", 1, "Document2", 0, true, "Document2"},
                      StepFailure{"ActiveWindow", "activewindow", -1, "Document2", 0, true, "Document2"},
                      StepFailure{"Range", "Range", -1, "", 3, false, ""},
                      StepFailure{"View", "view", -1, "Document2", 0, true, "Document2"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MsWordTest, WithoutAnEarlierWindowAFailingActiveWindowGivesNoName) {
  word.StartWord();
  host.Fail("activewindow");
  // With no earlier window to fall back on, no name is returned, even though the document's range
  // is held.
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_FALSE(word.HasWindow());
  EXPECT_TRUE(word.HasRange()) << "the document was opened all the same";
}

TEST_F(MsWordTest, WithoutAnApplicationOnlyTheHeldWindowIsTouched) {
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_THAT(host.Journal(), IsEmpty());

  Ready();
  word.QuitWord();
  Mark();
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_EQ(word.Count(), 3);
  EXPECT_FALSE(word.HasDocument());
  EXPECT_FALSE(word.HasRange());
  // After QuitWord the application is gone but the window is still held, so only its view is set.
  // The count of 3 is left as it was.
  EXPECT_THAT(Since(), ElementsAre("window.put view(I2 1)"));
}

TEST_F(MsWordTest, WithoutARangeNothingIsTypedOrCounted) {
  word.StartWord();
  Mark();
  // With no range, InsertSentence returns 0 and makes no call.
  EXPECT_EQ(word.InsertSentence("Phrase. "), 0);
  word.TypeText(".");
  word.TypeText("a");
  word.InsertParagraph();
  EXPECT_THAT(Since(), IsEmpty());
}

TEST_F(MsWordTest, TypedTextAndItsCount) {
  struct Case {
    const char* typed;
    std::vector<std::string> calls;
    std::int32_t count;
  };
  // Nothing is counted: a sentence counts once, through InsertSentence. A
  // full stop scrolls as a counted sentence would (at 30: one small scroll).
  const Case cases[] = {
      {"a", {"range.InsertAfter(TextRef \"a\")"}, 30},
      {".", {"range.InsertAfter(TextRef \".\")", "window.smallscroll(I2 1)"}, 30},
      {".abc", {"range.InsertAfter(TextRef \".abc\")", "window.smallscroll(I2 1)"}, 30},
      {"a.", {"range.InsertAfter(TextRef \"a.\")"}, 30},
      {"", {"range.InsertAfter(TextRef \"\")"}, 30},
  };
  Ready();
  for (const Case& c : cases) {
    // Each case starts from 30, inside the small-scroll band of 21 to 100, so a scroll shows up as
    // exactly one smallscroll and an unchanged count shows that TypeText never counts.
    word.SetCountForTesting(30);
    Mark();
    // Only text that begins with a full stop scrolls: ".abc" does, "a." does not.
    word.TypeText(c.typed);
    EXPECT_EQ(Since(), c.calls) << '"' << c.typed << '"';
    EXPECT_EQ(word.Count(), c.count) << '"' << c.typed << '"';
  }
}

TEST_F(MsWordTest, AFailedInsertStillCountsAndScrolls) {
  Ready();
  word.SetCountForTesting(20);
  host.Fail("InsertAfter");
  // The count goes from 20 to 21 even though InsertAfter failed, and 21 falls in the small-scroll
  // band.
  EXPECT_EQ(word.InsertSentence("Phrase. "), 21);
  EXPECT_THAT(Since(), ElementsAre("!range.InsertAfter(TextRef \"Phrase. \")", "window.smallscroll(I2 1)"));
  Mark();
  // A paragraph break is passed as Text "\r\n" rather than TextRef. It scrolls by the current
  // count of 21 and does not change it.
  word.InsertParagraph();
  EXPECT_THAT(Since(), ElementsAre("!range.InsertAfter(Text \"\r\n\")", "window.smallscroll(I2 1)"));
  EXPECT_EQ(word.lost().what, Gone::Nothing) << "one failure is not a loss";
  EXPECT_TRUE(word.HasRange());
}

TEST_F(MsWordTest, AGoneDocumentOrApplicationIsLetGoUncountedUntilTheNextDocument) {
  for (const Gone what : {Gone::Document, Gone::Application}) {
    RecordingHost fresh;
    MsWord freshWord{fresh};
    ASSERT_TRUE(freshWord.StartWord());
    ASSERT_EQ(freshWord.NewDocument(), "Document1");
    freshWord.SetCountForTesting(30);
    // Lose makes the next call fail with this reason, reported through lost().
    fresh.Lose(what, "its window was closed");
    EXPECT_EQ(freshWord.InsertSentence("Phrase. "), 30) << "text that went nowhere is not counted";
    EXPECT_EQ(freshWord.lost().what, what);
    EXPECT_EQ(freshWord.lost().reason, "its window was closed");
    EXPECT_FALSE(freshWord.HasRange());
    EXPECT_FALSE(freshWord.HasWindow());
    // Losing the document keeps the application; losing the application drops it as well.
    EXPECT_EQ(freshWord.HasApplication(), what == Gone::Document);

    // Comparing the call count before and after shows that no further call reaches the host once
    // something is gone.
    const std::size_t before = fresh.calls().size();
    freshWord.TypeText("a");
    freshWord.TypeText(".");
    freshWord.InsertParagraph();
    EXPECT_EQ(freshWord.InsertSentence("Phrase. "), 30);
    EXPECT_EQ(fresh.calls().size(), before) << "nothing more is tried on what is gone";

    // The next document: in a fresh application when the old one went.
    if (!freshWord.HasApplication()) {
      ASSERT_TRUE(freshWord.StartWord());
    }
    // NewDocument clears the loss and restarts the count, so the next sentence counts as 1.
    ASSERT_EQ(freshWord.NewDocument(), "Document2");
    EXPECT_EQ(freshWord.lost().what, Gone::Nothing);
    EXPECT_EQ(freshWord.InsertSentence("Phrase. "), 1);
    EXPECT_EQ(fresh.texts().at("Document2"), "Phrase. ");
  }
}

TEST_F(MsWordTest, ScrollingFollowsTheCountBands) {
  // No scroll is made up to 20, and a small scroll up to 100. From there a percentage is set: 95
  // from 101, rising one step per band up to 100 beyond 1400. For example, 500 gives 97 and 501
  // gives 98.
  const std::pair<std::int32_t, const char*> cases[] = {
      {20, nullptr},
      {21, "window.smallscroll(I2 1)"},
      {100, "window.smallscroll(I2 1)"},
      {101, "window.put verticalpercentscrolled(I2 95)"},
      {200, "window.put verticalpercentscrolled(I2 95)"},
      {201, "window.put verticalpercentscrolled(I2 96)"},
      {300, "window.put verticalpercentscrolled(I2 96)"},
      {301, "window.put verticalpercentscrolled(I2 97)"},
      {500, "window.put verticalpercentscrolled(I2 97)"},
      {501, "window.put verticalpercentscrolled(I2 98)"},
      {900, "window.put verticalpercentscrolled(I2 98)"},
      {901, "window.put verticalpercentscrolled(I2 99)"},
      {1400, "window.put verticalpercentscrolled(I2 99)"},
      {1401, "window.put verticalpercentscrolled(I2 100)"},
      {std::numeric_limits<std::int32_t>::max(), "window.put verticalpercentscrolled(I2 100)"}};
  Ready();
  for (const auto& [count, scroll] : cases) {
    // By the count reached after the increment...
    word.SetCountForTesting(count - 1);
    Mark();
    EXPECT_EQ(word.InsertSentence("x"), count);
    std::vector<std::string> expected{"range.InsertAfter(TextRef \"x\")"};
    if (scroll) expected.push_back(scroll);
    EXPECT_EQ(Since(), expected) << "sentence at " << count;
    // ...and a paragraph break by the current count, which it leaves alone.
    Mark();
    word.InsertParagraph();
    // The paragraph expects the same scroll as the sentence, because it scrolls by the count the
    // sentence has just reached.
    expected[0] = "range.InsertAfter(Text \"\r\n\")";
    EXPECT_EQ(Since(), expected) << "paragraph at " << count;
    EXPECT_EQ(word.Count(), count);
  }
}

TEST_F(MsWordTest, TheCountStopsAtTheLargestValue) {
  Ready();
  word.SetCountForTesting(std::numeric_limits<std::int32_t>::max());
  // At the int32 maximum the count stays put instead of overflowing, both for sentences and for a
  // typed full stop.
  EXPECT_EQ(word.InsertSentence("x"), std::numeric_limits<std::int32_t>::max());
  word.TypeText(".");
  EXPECT_EQ(word.Count(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(MsWordTest, ASecondDocumentRestartsTheCountAndTakesTheText) {
  Ready();
  EXPECT_EQ(word.NewDocument(), "Document2");
  // The new document's count starts at 0, so its first sentence returns 1, while Document1 keeps
  // its "xxx".
  EXPECT_EQ(word.InsertSentence("deux"), 1);
  EXPECT_EQ(host.texts().at("Document1"), "xxx");
  EXPECT_EQ(host.texts().at("Document2"), "deux");
}

TEST_F(MsWordTest, QuitReleasesTheApplicationEvenWhenQuitFails) {
  Ready();
  host.Fail("quit");
  word.QuitWord();
  // QuitWord releases the application and the range even when the quit call fails, and keeps the
  // count. A second QuitWord makes no call, since no application remains.
  EXPECT_FALSE(word.HasApplication());
  EXPECT_FALSE(word.HasRange());
  EXPECT_TRUE(word.HasWindow()) << "the window is never cleared";
  EXPECT_EQ(word.Count(), 3);
  Mark();
  word.QuitWord();
  EXPECT_THAT(Since(), IsEmpty());
}

TEST_F(MsWordTest, EveryFailureIsAbsorbed) {
  // With every call failing, each method returns its empty value (false, "" or 0) and nothing
  // escapes to the test.
  host.FailEverything(true);
  EXPECT_FALSE(word.StartWord());
  word.SetWordVisible(true);
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_EQ(word.InsertSentence("x"), 0);
  word.QuitWord();
}

}  // namespace
