/*
 * Tests the expressions window and its edit dialog on a temporary INI file of numbered lists. The
 * fixture hands scripted objects for the random source, the message prompts and the edit dialog to
 * their Override seams. Those scripted objects record what was asked and answer from queues. The
 * tests call the window's handlers directly or send QTest keys and clicks. They then check the
 * lines, the selection, the current list, the model's modified flag, the prompts and the file's
 * bytes. EditDialogTest drives the real dialog while it runs modally by queuing actions with a
 * zero-delay timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

#include "generator/ExpressionsFile.h"
#include "generator/VectorStore.h"
#include "tests/support/ExpressionsWindowCleanup.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"
#include "ui/ExpressionDialog.h"
#include "ui/ExpressionTextCheck.h"
#include "ui/Forms.h"
#include "ui/frmAbout.h"
#include "ui/frmEditPipeau.h"
#include "ui/frmJargonix.h"

namespace {

// Answers the edit dialog: each answer is a result and, for 1, the text.
class ScriptedEditor final : public ExpressionDialog {
 public:
  // Result 1 confirms and carries the text; any other result leaves the caller's text unchanged.
  struct Answer {
    int result;
    std::string text;
  };
  std::deque<Answer> answers;
  std::vector<std::string> shownWith;

  // Records the text it was offered before answering, so tests can check what the window asked to
  // edit.
  int ShowWindow(QWidget*, std::string& szText) override {
    shownWith.push_back(szText);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected edit dialog";
      // With no answer queued, the call counts as a failure and then answers 2, the result the
      // tests use for a cancel.
      return 2;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer.result == 1) szText = answer.text;
    return answer.result;
  }
};

// CRLF lines; the "[Pipo n]" headers give list 2 the lines a, b, c and list 5 the single line
// "seule", leaving the other lists empty.
constexpr const char* kLists = "[Pipo 2]\r\na\r\nb\r\nc\r\n[Pipo 5]\r\nseule\r\n";

class ExpressionsWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the seams exist before
  // forms is built and outlive it.
  TempFolder folder;
  std::filesystem::path ini = folder / "pipeau.ini";
  ScriptedRandom random;
  ScriptedPrompts prompts;
  ScriptedEditor editor;
  Random::Override randomSeam{random};
  Prompt::Override promptSeam{prompts};
  EditDialog::Override editorSeam{editor};
  Forms forms{ini};

  // SetUp runs after forms is built; the lists only come from this file once Window() loads the
  // window.
  void SetUp() override { WriteBytes(ini, kLists); }
  // Flushing deferred deletes destroys the discarded window before the fixture's members go.
  void TearDown() override {
    Discard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  frmJargonix& Window() { return forms.Jargonix(); }
  // Unloads the window, so the next Window() call loads it fresh from the file, which the case
  // loops rely on.
  void Discard() { DiscardExpressionsWindow(forms, prompts); }
  QListView* List(int n) { return Window().List(n); }
  QStringList Lines(int n) {
    QStringList lines;
    for (int i = 0; i < List(n)->model()->rowCount(); ++i) lines << List(n)->model()->index(i, 0).data().toString();
    return lines;
  }
  // The first selected row, or -1 when nothing is selected.
  int Selected(int n) {
    const auto rows = List(n)->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
  }
  QColor Background(int n) { return List(n)->palette().color(QPalette::Base); }
  // A click at a fixed point of the viewport; it must make the list current even when it hits no
  // line, as with the empty list 7.
  void ClickList(int n) { QTest::mouseClick(List(n)->viewport(), Qt::LeftButton, {}, QPoint(5, 150)); }
  // Setting the current index is enough to make that list current, as the double-click and delete
  // cases expect.
  void SelectLine(int n, int row) { List(n)->setCurrentIndex(List(n)->model()->index(row, 0)); }
};

TEST_F(ExpressionsWindowTest, LoadsTheFileWithNoListCurrent) {
  EXPECT_EQ(Window().windowTitle(), "Expressions pipeau");
  EXPECT_EQ(Lines(2), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Window().iCurList, -1);
  EXPECT_FALSE(Window().model().bModified());
  // Nine lists, 0 to 8, all drawn like list 0 while none is current.
  for (int n = 0; n < 9; ++n) EXPECT_EQ(Background(n), Background(0)) << "no list stands out";
  // Ajouter and Supprimer do nothing while no list is current.
  Window().cmdAdd_Click();
  Window().cmdDelete_Click();
  EXPECT_TRUE(editor.shownWith.empty());
}

TEST_F(ExpressionsWindowTest, AClickMakesAListCurrentEvenAnEmptyOne) {
  ClickList(2);
  ClickList(7);  // empty
  EXPECT_EQ(Window().iCurList, 7);
  // The current list takes the window's Base colour, and the list it replaced goes back to the
  // others' colour.
  EXPECT_EQ(Background(7), Window().palette().color(QPalette::Base));
  EXPECT_NE(Background(2), Window().palette().color(QPalette::Base));
  EXPECT_EQ(Background(2), Background(0)) << "back to the colour of the others";
  editor.answers = {{1, "nouvelle"}};
  Window().cmdAdd_Click();
  EXPECT_EQ(Lines(7), QStringList{"nouvelle"});
}

TEST_F(ExpressionsWindowTest, AddAppendsAndSelectsTheNewLine) {
  ClickList(2);
  // The first answer cancels and the second adds "abc"; Add offers an empty text both times.
  editor.answers = {{2, ""}, {1, "abc"}};
  Window().cmdAdd_Click();
  EXPECT_FALSE(Window().model().bModified()) << "cancelled";
  Window().cmdAdd_Click();
  EXPECT_EQ(editor.shownWith, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Lines(2), (QStringList{"a", "b", "c", "abc"}));
  // The new line is appended after a, b and c, so it is row 3.
  EXPECT_EQ(Selected(2), 3);
  EXPECT_TRUE(Window().model().bModified());
}

TEST_F(ExpressionsWindowTest, DoubleClickEditsTheSelectedLine) {
  struct Case {
    const char* name;
    ScriptedEditor::Answer answer;
    const char* line;
    bool modified;
  };
  // Confirming the same text still marks the model modified; only result 2 leaves both the line
  // and the flag as they were.
  const Case cases[] = {{"Changed", {1, "bis"}, "bis", true},
                        {"Unchanged", {1, "b"}, "b", true},
                        {"ClearedOrCancelled", {2, ""}, "b", false}};
  for (const Case& c : cases) {
    SelectLine(2, 1);
    editor.answers = {c.answer};
    Window().List1_DblClick(2);
    EXPECT_EQ(editor.shownWith.back(), "b") << c.name;
    EXPECT_EQ(Lines(2)[1], c.line) << c.name;
    EXPECT_EQ(Window().iCurList, 2) << c.name;
    EXPECT_EQ(Window().model().bModified(), c.modified) << c.name;
    Discard();  // fresh from the file
  }
}

TEST_F(ExpressionsWindowTest, DoubleClickWithoutASelectedLineDoesNothing) {
  // List 7 is empty, so the double click makes it current but has no line to edit.
  Window().List1_DblClick(7);
  EXPECT_EQ(Window().iCurList, 7);
  EXPECT_TRUE(editor.shownWith.empty());
}

TEST_F(ExpressionsWindowTest, DeleteSelectsTheLineThatFollowed) {
  struct Case {
    int list, row;
    QStringList left;
    int selected;
  };
  // Deleting row 0 or row 1 selects the line that followed at the same row; deleting the last row,
  // or list 5's only line, leaves nothing selected.
  const Case cases[] = {{2, 0, {"b", "c"}, 0}, {2, 1, {"a", "c"}, 1}, {2, 2, {"a", "b"}, -1}, {5, 0, {}, -1}};
  for (const Case& c : cases) {
    SelectLine(c.list, c.row);
    Window().cmdDelete_Click();
    EXPECT_EQ(Lines(c.list), c.left) << c.list << "/" << c.row;
    EXPECT_EQ(Selected(c.list), c.selected) << c.list << "/" << c.row;
    EXPECT_EQ(Window().iCurList, c.list);
    EXPECT_TRUE(Window().model().bModified());
    Discard();
  }
  // Nothing selected: nothing happens.
  ClickList(2);
  // The list stays current, but with no selected line Delete must change nothing.
  List(2)->clearSelection();
  Window().cmdDelete_Click();
  EXPECT_EQ(Lines(2).size(), 3);
  EXPECT_FALSE(Window().model().bModified());
}

TEST_F(ExpressionsWindowTest, AFullListTakesNoMore) {
  ClickList(3);
  // The list is filled through the store directly, bypassing the editor; the next Add refuses
  // without opening the dialog and says so in one prompt that shows the limit.
  for (int i = 0; i < ExpressionStore::kMaxExpressions; ++i) Window().model().store().Append(3, "x");
  Window().cmdAdd_Click();
  EXPECT_TRUE(editor.shownWith.empty());
  ASSERT_EQ(prompts.asked.size(), 1);
  EXPECT_TRUE(prompts.asked[0].contains("32 767"));
}

TEST_F(ExpressionsWindowTest, ClosingAsksOnlyAboutUnsavedChanges) {
  struct Case {
    const char* name;
    bool change;
    std::optional<Prompts::Answer> answer;
    bool staysLoaded;
    bool fileWritten;
  };
  // No change closes without a question; Yes writes the file; No discards; Cancel keeps the window
  // loaded along with its change.
  const Case cases[] = {{"NoChange", false, std::nullopt, false, false},
                        {"Yes", true, Prompts::Answer::Yes, false, true},
                        {"No", true, Prompts::Answer::No, false, false},
                        {"Cancel", true, Prompts::Answer::Cancel, true, false}};
  for (const Case& c : cases) {
    // Restored every round because the Yes case writes the file.
    WriteBytes(ini, kLists);
    Window().show();
    if (c.change) {
      ClickList(2);
      editor.answers = {{1, "ajout"}};
      Window().cmdAdd_Click();
    }
    if (c.answer) prompts.answers = {*c.answer};
    prompts.asked.clear();
    // With nothing changed, Escape must close without any question.
    QTest::keyClick(&Window(), Qt::Key_Escape);  // presses Annuler
    EXPECT_EQ(prompts.asked.size(), c.answer ? 1 : 0) << c.name;
    if (c.answer) {
      EXPECT_EQ(prompts.asked[0], "Expressions pipeau|Enregistrer les modifications ?") << c.name;
    }
    EXPECT_EQ(forms.LoadedJargonix() != nullptr, c.staysLoaded) << c.name;
    // Any byte differing from kLists means the window wrote the file.
    EXPECT_EQ(ReadBytes(ini) != kLists, c.fileWritten) << c.name;
    if (c.staysLoaded) {
      EXPECT_TRUE(Window().model().bModified()) << c.name;
      EXPECT_EQ(Lines(2).back(), "ajout") << c.name;
      Discard();
    }
    // Destroys the unloaded window before the next round's Window() loads another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ExpressionsWindowTest, ReloadingBringsBackTheFileAndForgetsThePicks) {
  ClickList(2);
  editor.answers = {{1, "perdue"}};
  Window().cmdAdd_Click();
  // Feeds the next random draw so that PickExpression records a pick for list 2; the reload must
  // then forget it, giving -1.
  random.Push(0.9f);
  Window().model().generator().PickExpression(2);
  prompts.answers = {Prompts::Answer::No};
  // Answering No discards the added line and unloads the window; the Window() call below loads a
  // new one from the file.
  Window().cmdCancel_Click();
  EXPECT_EQ(forms.LoadedJargonix(), nullptr);
  EXPECT_EQ(Lines(2), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(Window().iCurList, -1);
  EXPECT_EQ(Window().model().generator().LastPick(2), -1);
}

TEST_F(ExpressionsWindowTest, OkSavesHidesAndKeepsTheCurrentList) {
  Window().show();
  ClickList(5);
  editor.answers = {{1, "deux"}};
  Window().cmdAdd_Click();
  Window().cmdOK_Click();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(Window().model().bModified());
  VectorStore saved;
  // Reads the saved file back with ReadIniFile, independently of the window, to see what OK
  // actually wrote.
  ASSERT_EQ(ReadIniFile(ini, saved).outcome, ReadOutcome::Read);
  EXPECT_EQ(saved.lists()[5], (std::vector<std::string>{"seule", "deux"}));
  // OK only hides the window, so showing it again keeps list 5 current and highlighted.
  Window().show();
  EXPECT_EQ(Window().iCurList, 5);
  EXPECT_EQ(Background(5), Window().palette().color(QPalette::Base));
  Window().cmdCancel_Click();
  EXPECT_TRUE(prompts.asked.isEmpty()) << "nothing left unsaved";
}

// The edit dialog stays loaded between uses, also when the expressions
// window that asked goes, and comes back where the user left it.
TEST_F(ExpressionsWindowTest, TheEditDialogOutlivesTheExpressionsWindowAndKeepsItsPlace) {
  Window().show();
  frmEditPipeau& dialog = forms.EditPipeau();
  QPointer<frmEditPipeau> kept = &dialog;
  std::string text = "certes";
  // The zero-delay timer fires inside ShowWindow's modal loop, moving the dialog and then
  // cancelling it.
  QTimer::singleShot(0, [&dialog] {
    dialog.move(123, 45);
    dialog.cmdCancel_Click();
  });
  dialog.ShowWindow(&Window(), text);
  Discard();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The dialog was shown over the discarded window, yet it must survive that window's deletion.
  ASSERT_FALSE(kept.isNull()) << "destroyed with the expressions window";
  EXPECT_EQ(forms.LoadedEditPipeau(), kept.data());

  QPoint shownAt;
  QTimer::singleShot(0, [&dialog, &shownAt] {
    shownAt = dialog.pos();
    dialog.cmdCancel_Click();
  });
  // Window() loads a new expressions window here, so the position is kept across different windows
  // asking.
  dialog.ShowWindow(&Window(), text);
  EXPECT_EQ(shownAt, QPoint(123, 45));
}

// The failed save's message promises the changes are still there only when
// there are changes: OK on lists left as read saves them all the same.
TEST_F(ExpressionsWindowTest, AFailedSaveSpeaksOfChangesOnlyWhenThereAreSome) {
  const QString kept = QString::fromUtf8("Vos modifications sont toujours là.");
  // Writing fails because the target's folder does not exist.
  forms.SetExpressionsFile(folder / "absent" / "pipeau.ini");  // the folder is missing
  Window().show();
  // OK with nothing changed still tries to save, so one failure message comes, without the
  // sentence about kept changes.
  Window().cmdOK_Click();
  ASSERT_EQ(prompts.asked.size(), 1);
  EXPECT_TRUE(prompts.asked[0].startsWith(QString::fromUtf8("Expressions pipeau|Les expressions n'ont pas pu être")));
  EXPECT_FALSE(prompts.asked[0].contains(kept)) << prompts.asked[0].toStdString();

  ClickList(5);
  SelectLine(5, 0);
  Window().cmdDelete_Click();
  Window().cmdOK_Click();
  ASSERT_EQ(prompts.asked.size(), 2);
  EXPECT_TRUE(prompts.asked[1].endsWith(kept)) << prompts.asked[1].toStdString();
}

TEST_F(ExpressionsWindowTest, AFailedSaveIsSaidAndLosesNothing) {
  forms.SetExpressionsFile(folder / "absent" / "pipeau.ini");  // the folder is missing
  Window().show();
  ClickList(2);
  // Split after the hex escape, because the following 'c' is a hex digit and would otherwise join
  // it.
  editor.answers = {{1,
                     "pr\xE9"
                     "cieuse"}};  // Windows-1252, as the dialog gives it
  Window().cmdAdd_Click();

  // The failed save shows its message, and the window stays shown and modified.
  Window().cmdOK_Click();
  ASSERT_EQ(prompts.asked.size(), 1);
  EXPECT_TRUE(prompts.asked[0].startsWith(QString::fromUtf8("Expressions pipeau|Les expressions n'ont pas pu être")));
  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(Window().model().bModified());

  // Cancel asks whether to save, Yes tries again and fails again: two more prompts, and the window
  // stays.
  prompts.answers = {Prompts::Answer::Yes};
  Window().cmdCancel_Click();
  EXPECT_EQ(prompts.asked.size(), 3);
  ASSERT_NE(forms.LoadedJargonix(), nullptr) << "the changes were not thrown away";
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Lines(2).back(), QString::fromUtf8("précieuse"));

  // The main window closing: the window stays, and so does the program.
  prompts.answers = {Prompts::Answer::Yes};
  // Closing the main window is refused while the save fails, after the same two prompts.
  EXPECT_FALSE(forms.UnloadJargonix(Forms::UnloadReason::MainClosing));
  EXPECT_EQ(prompts.asked.size(), 5);
  // The desktop session ending: after the message, it goes.
  prompts.answers = {Prompts::Answer::Yes};
  // The ending session unloads the window after the failure message, even though nothing was
  // saved.
  EXPECT_TRUE(forms.UnloadJargonix(Forms::UnloadReason::Session));
  EXPECT_EQ(prompts.asked.size(), 7);
}

// Two copies of the program on one file: each window adds a line to a list
// and presses OK. The second is told, and loses nothing it did not choose to.
TEST_F(ExpressionsWindowTest, TwoWindowsOnOneFileNeverLoseAChangeSilently) {
  // A part of the conflict question, which is matched with contains rather than in full.
  const QString question = QString::fromUtf8("a été modifié depuis que ses listes ont été lues");
  enum Choice { kTakeTheFile, kKeepMine, kCancel };
  struct Case {
    const char* name;
    Choice choice;
    const char* fileHas;     // the line of the window whose change the file keeps
    const char* fileLacks;   // the other's
    bool secondStaysShown;   // to see its lists, or to be pressed again
    QStringList secondList;  // what the second window's list 5 shows after
  };
  // TakeTheFile drops B's line and keeps B shown on the file's lists; KeepMine writes B's lists
  // over A's line and hides B; Cancel writes nothing and leaves B shown and modified.
  const Case cases[] = {
      {"TakeTheFile", kTakeTheFile, "de A", "de B", true, {"seule"}},
      {"KeepMine", kKeepMine, "de B", "de A", false, {"seule", "de B"}},
      {"Cancel", kCancel, "de A", "de B", true, {"seule", "de B"}},
  };
  for (const Case& c : cases) {
    WriteBytes(ini, kLists);
    prompts.asked.clear();
    // A second Forms on the same file acts as the second copy of the program; it is rebuilt each
    // round inside the loop.
    Forms otherCopy{ini};
    frmJargonix& a = Window();
    frmJargonix& b = otherCopy.Jargonix();
    a.show();
    b.show();

    a.List1_Click(2);
    editor.answers = {{1, "de A"}};
    a.cmdAdd_Click();
    a.cmdOK_Click();
    EXPECT_FALSE(a.isVisible()) << c.name << ": the first to save is asked nothing";

    b.List1_Click(5);
    editor.answers = {{1, "de B"}};
    b.cmdAdd_Click();
    // Choices are indexes in the question's button order, which the Choice enum follows.
    prompts.choices = {c.choice};
    b.cmdOK_Click();
    ASSERT_EQ(prompts.asked.size(), 1) << c.name;
    EXPECT_TRUE(prompts.asked[0].contains(question)) << prompts.asked[0].toStdString();
    EXPECT_TRUE(prompts.asked[0].endsWith(
        QString::fromUtf8("|Reprendre celles du fichier / Enregistrer les miennes / Annuler")));
    const std::string file = ReadBytes(ini);
    EXPECT_NE(file.find(c.fileHas), std::string::npos) << c.name;
    EXPECT_EQ(file.find(c.fileLacks), std::string::npos) << c.name;
    EXPECT_EQ(b.isVisible(), c.secondStaysShown) << c.name;
    QStringList shown;
    for (int i = 0; i < b.List(5)->model()->rowCount(); ++i) shown << b.List(5)->model()->index(i, 0).data().toString();
    EXPECT_EQ(shown, c.secondList) << c.name;
    EXPECT_EQ(b.model().bModified(), c.choice == kCancel) << c.name;

    // The first window, shown again, shows the file as it now is.
    a.show();
    const QStringList aList2 = Lines(2);
    EXPECT_EQ(aList2.contains("de A"), std::string(c.fileHas) == "de A") << c.name;
    // Pressed again, the second window saves, asking again only while the
    // file still holds a change it never took.
    if (c.choice == kCancel) prompts.choices = {kKeepMine};
    b.cmdOK_Click();
    EXPECT_EQ(prompts.asked.size(), c.choice == kCancel ? 2 : 1) << c.name;
    EXPECT_FALSE(b.isVisible()) << c.name;
    // Both windows are unloaded each round, before otherCopy goes out of scope.
    DiscardExpressionsWindow(otherCopy, prompts);
    Discard();
  }
}

// The question at the window's close asks about the file's change too.
TEST_F(ExpressionsWindowTest, ClosingWithChangesAsksAboutAChangedFileToo) {
  ClickList(2);
  editor.answers = {{1, "mienne"}};
  Window().cmdAdd_Click();
  const std::string theirs = "[Pipo 0]\r\nleur ligne\r\n";
  // Replaces the file with content that holds no list the window read.
  WriteBytes(ini, theirs);  // a text editor saved meanwhile

  prompts.answers = {Prompts::Answer::Yes};
  // Yes to saving, then Annuler at the conflict: UnloadJargonix refuses and the file is untouched.
  prompts.choices = {2};  // Annuler: nothing is written, the window stays
  EXPECT_FALSE(forms.UnloadJargonix(Forms::UnloadReason::User));
  EXPECT_EQ(ReadBytes(ini), theirs);
  ASSERT_NE(forms.LoadedJargonix(), nullptr);

  prompts.answers = {Prompts::Answer::Yes};
  // Taking the file's lists unloads the window without writing; each attempt asked twice, four
  // prompts in all.
  prompts.choices = {0};  // their lists: the window goes, the file stays
  EXPECT_TRUE(forms.UnloadJargonix(Forms::UnloadReason::User));
  EXPECT_EQ(ReadBytes(ini), theirs);
  EXPECT_EQ(prompts.asked.size(), 4);
}

// What counts as a change is the file's contents, not its dates.
TEST_F(ExpressionsWindowTest, OnlyAChangedContentIsAChange) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool asked;
  };
  // Rewriting the same bytes is not a change, and neither is a removed file; other bytes with the
  // same size and dates are, and so is an empty file.
  const Case cases[] = {
      {"TheSameBytesWrittenAgain", [&] { WriteBytes(ini, kLists); }, false},
      {"SameSizeAndDateOtherBytes",
       [&] {
         struct stat before {};
         ::stat(ini.c_str(), &before);
         std::string other = kLists;
         other[other.find('b')] = 'B';
         WriteBytes(ini, other);
         // Puts back the access and modification times taken before the write, so only the
         // contents tell the file changed.
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, ini.c_str(), times, 0);
       },
       true},
      {"Removed", [&] { std::filesystem::remove(ini); }, false},
      {"ReplacedByAnEmptyFile", [&] { WriteBytes(ini, ""); }, true},
  };
  for (const Case& c : cases) {
    WriteBytes(ini, kLists);
    prompts.asked.clear();
    Window().show();
    c.change();
    // Choice 1 keeps the window's lists, so the window hides whether or not it was asked.
    prompts.choices = {1};
    Window().cmdOK_Click();
    EXPECT_EQ(prompts.asked.size(), c.asked ? 1 : 0) << c.name;
    EXPECT_FALSE(Window().isVisible()) << c.name;
    prompts.choices.clear();
    Discard();
  }
}

TEST_F(ExpressionsWindowTest, AFileChangedBehindTheHiddenWindowIsReadWhenShown) {
  Window().show();
  Window().cmdOK_Click();
  ASSERT_FALSE(Window().isVisible());
  // Written while the window is hidden; showing it again rereads the file, since nothing is
  // unsaved.
  WriteBytes(ini, "[Pipo 2]\r\nnouvelle\r\n");
  Window().show();
  EXPECT_EQ(Lines(2), QStringList{"nouvelle"});
  EXPECT_TRUE(Lines(5).isEmpty());

  // Unsaved changes are never thrown away for it: OK will ask.
  Window().List1_Click(2);
  editor.answers = {{1,
                     "gard\xE9"
                     "e"}};
  Window().cmdAdd_Click();
  // With an unsaved change, showing the window keeps its lists and asks nothing; the file's change
  // is left for OK to handle.
  Window().hide();
  WriteBytes(ini, "[Pipo 2]\r\nautre\r\n");
  Window().show();
  EXPECT_EQ(Lines(2), (QStringList{"nouvelle", QString::fromUtf8("gardée")}));
  EXPECT_TRUE(prompts.asked.isEmpty());
}

// The edit dialog itself, driven as a user would while it runs modally.
class EditDialogTest : public ::testing::Test {
 protected:
  // An empty path: these tests drive the dialog alone and never save the file.
  Forms forms{std::filesystem::path()};
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Runs ShowWindow, doing `act` on the shown dialog.
  int Show(std::string& text, const std::function<void(frmEditPipeau&, QLineEdit&)>& act) {
    frmEditPipeau& dialog = forms.EditPipeau();
    // Fires inside ShowWindow's modal loop; an assertion failing here only returns from the
    // lambda, not from the test.
    QTimer::singleShot(0, [&dialog, act] {
      ASSERT_TRUE(dialog.isVisible());
      act(dialog, *dialog.findChild<QLineEdit*>("Text1"));
    });
    // The dialog's result: 1 when the text was confirmed, 2 otherwise.
    return dialog.ShowWindow(nullptr, text);
  }
};

TEST_F(EditDialogTest, ReturnsTheConfirmedTextOrLeavesItAlone) {
  struct Case {
    const char* name;
    std::string start;
    const char* typed;  // nullptr: leave the box as it is
    const char* press;  // "OK", "Annuler", "Esc", "Enter then Annuler", "close"
    int result;
    std::string end;
    const char* caption;
  };
  // An empty or cleared box confirms nothing and leaves the original text, while spaces count as a
  // text; the caption is "Ajouter" for an empty start and "Editer" otherwise.
  const Case cases[] = {
      {"AddAbc", "", "abc", "OK", 1, "abc", "Ajouter"},
      {"AddNothing", "", nullptr, "OK", 2, "", "Ajouter"},
      {"EditUnchanged", "certes", nullptr, "OK", 1, "certes", "Editer"},
      {"EditCleared", "certes", "", "OK", 2, "certes", "Editer"},
      {"ThreeSpaces", "", "   ", "OK", 1, "   ", "Ajouter"},
      {"Cancel", "certes", "autre", "Annuler", 2, "certes", "Editer"},
      {"Escape", "certes", "autre", "Esc", 2, "certes", "Editer"},
      {"EnterPressesNothing", "certes", "autre", "Enter then Annuler", 2, "certes", "Editer"},
      {"CloseBox", "certes", "autre", "close", 2, "certes", "Editer"},
  };
  for (const Case& c : cases) {
    std::string text = c.start;
    QString caption;
    bool visibleAfterEnter = false;
    const int result = Show(text, [&](frmEditPipeau& dialog, QLineEdit& box) {
      caption = dialog.windowTitle();
      if (c.typed) box.setText(QString::fromUtf8(c.typed));
      const std::string press = c.press;
      if (press == "OK") dialog.cmdOK_Click();
      if (press == "Annuler") QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
      if (press == "Esc") QTest::keyClick(&box, Qt::Key_Escape);
      if (press == "Enter then Annuler") {
        // Return does not press OK: the dialog is still shown afterwards, and Annuler then ends
        // it.
        QTest::keyClick(&box, Qt::Key_Return);
        visibleAfterEnter = dialog.isVisible();
        dialog.cmdCancel_Click();
      }
      if (press == "close") dialog.close();
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(text, c.end) << c.name;
    EXPECT_EQ(caption, c.caption) << c.name;
    if (std::string(c.press) == "Enter then Annuler") {
      EXPECT_TRUE(visibleAfterEnter) << c.name;
    }
    if (std::string(c.press) == "close") {
      EXPECT_EQ(forms.LoadedEditPipeau(), nullptr) << "the close box unloads it";
    } else {
      EXPECT_NE(forms.LoadedEditPipeau(), nullptr) << c.name << ": the buttons only hide it";
    }
  }
}

// What the file could not keep as one expression is refused where it is
// typed or pasted: it stays in the box, the reason shows under it in red,
// and OK does nothing until it is gone.
TEST_F(EditDialogTest, RefusesWhatTheFileCannotKeepAndKeepsWhatWasTyped) {
  struct Case {
    const char* name;
    const char* pasted;  // UTF-8
    const char* reason;  // how the reason begins
    const char* mended;  // the text once the user put it right
    std::string saved;   // Windows-1252
  };
  // Each refused case is mended and then saved in Windows-1252; the last case has no reason and is
  // saved by the first OK.
  const Case cases[] = {
      {"LineBreak", "la crise\nconnue", "Saut de ligne refusé", "la crise connue", "la crise connue"},
      {"CarriageReturn", "la crise\r\n", "Saut de ligne refusé", "la crise", "la crise"},
      {"SectionHeader", "  [Pipo 3]", "« [ » en tête refusé", "Pipo 3", "Pipo 3"},
      {"Tab", "a\tb", "Caractère de contrôle refusé (tabulation)", "a b", "a b"},
      {"Escape", "a\x1b", "Caractère de contrôle refusé (U+001B)", "a", "a"},
      {"Arrow", "la crise → solution", "Impossible à enregistrer : →", "la crise -> solution", "la crise -> solution"},
      {"SeveralNamedOnce", "Łódź ✓ ✓", "Impossible à enregistrer : Ł ź ✓", "Lodz", "Lodz"},
      {"AccentsAreStored", "cœur €", nullptr, nullptr,
       "c\x9C"
       "ur \x80"},
  };
  for (const Case& c : cases) {
    std::string text = "avant";
    QString boxAfterOk;
    QString shown;
    QColor colour;
    const int result = Show(text, [&](frmEditPipeau& dialog, QLineEdit& box) {
      box.clear();
      // Pasting through the clipboard makes the check run on pasted text, not just on typed text.
      QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      box.paste();
      auto* warning = dialog.findChild<QLabel*>("warning");
      shown = warning->text();
      colour = warning->palette().color(QPalette::WindowText);
      // A refused text makes this OK do nothing, and the box keeps what was pasted.
      dialog.cmdOK_Click();
      boxAfterOk = box.text();
      if (dialog.isVisible() && c.mended) {
        box.setText(QString::fromUtf8(c.mended));
        dialog.cmdOK_Click();
      }
      // Ends the modal loop if the dialog is still shown, so a case that was never accepted
      // returns 2 and fails.
      if (dialog.isVisible()) dialog.cmdCancel_Click();
    });
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_EQ(text, c.saved) << c.name;
    if (c.reason) {
      EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.reason))) << c.name << ": " << shown.toStdString();
      EXPECT_EQ(colour.red() > 150 && colour.green() == 0, true) << c.name << ": refusals are red";
      EXPECT_EQ(boxAfterOk, QString::fromUtf8(c.pasted)) << c.name << ": what was pasted stays";
    } else {
      EXPECT_EQ(shown, "") << c.name;
    }
  }
}

TEST_F(EditDialogTest, TypedCharactersAreKeptToo) {
  std::string text = "x";
  QString shown;
  Show(text, [&](frmEditPipeau& dialog, QLineEdit& box) {
    box.clear();
    // Typed one key at a time, as a keyboard with these characters would.
    for (QChar character : QString::fromUtf8("cœur ✓")) {
      // An unknown key code that carries text acts like a key on a keyboard that has this
      // character.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QString::fromUtf8("cœur ✓"));
    shown = dialog.findChild<QLabel*>("warning")->text();
    // The last character cannot be stored, so OK is refused; Backspace removes it and the second
    // OK saves.
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&box, Qt::Key_Backspace);
    dialog.cmdOK_Click();
  });
  EXPECT_EQ(shown, QString::fromUtf8("Impossible à enregistrer : ✓"));
  // The trailing space typed before the removed character is kept in the saved text.
  EXPECT_EQ(text, "c\x9Cur ");
}

TEST(EditDialogWarning, RefusesOrWarnsAboutTextsThatWillNotComeBack) {
  enum Says { Nothing, Warning, Refusal };
  // Leading or trailing spaces and a leading '#' only warn; a '[' at the start, even after spaces
  // or a tab, is refused; both are allowed later in the text.
  const std::pair<const char*, Says> cases[] = {
      {"certes", Nothing}, {" certes", Warning}, {"certes ", Warning},   {"   ", Warning},   {"#note", Warning},
      {"  #", Warning},    {"  [x", Refusal},    {"[", Refusal},         {"a [b]", Nothing}, {"a#", Nothing},
      {"\t[x", Refusal},   {"", Nothing},        {"é à ç œ €", Nothing},
  };
  for (const auto& [text, says] : cases) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(!ExpressionRefusal(t).isEmpty(), says == Refusal) << '"' << text << '"';
    // The warning is only checked for texts that are not refused.
    if (says != Refusal) {
      EXPECT_EQ(!SurvivalWarning(t).isEmpty(), says == Warning) << '"' << text << '"';
    }
  }
}

}  // namespace

namespace {

// The expressions window with the keyboard alone.
TEST_F(ExpressionsWindowTest, TheKeyboardReachesEveryListAndButtonEditsAndDeletes) {
  Window().show();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  // The focused widget's object name, or an empty string when nothing has focus.
  const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };

  List(0)->setFocus(Qt::TabFocusReason);
  QStringList steps{focused()};
  // Thirteen tabs go through the nine lists and the four buttons and wrap back to the first list.
  for (int i = 0; i < 13; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    steps << focused();
  }
  EXPECT_EQ(steps, (QStringList{"List1_0", "List1_8", "List1_7", "List1_6", "List1_5", "List1_4", "List1_3", "List1_2",
                                "List1_1", "cmdAdd", "cmdDelete", "cmdOK", "cmdCancel", "List1_0"}));
  EXPECT_EQ(Window().iCurList, -1) << "Tab passing through makes no list current";

  // Arrows choose a line and make its list current (the focus came on the
  // first line); Enter edits the line.
  List(2)->setFocus(Qt::TabFocusReason);
  // The focus made the first line current, so Down selects row 1 and makes list 2 current.
  QTest::keyClick(List(2), Qt::Key_Down);
  EXPECT_EQ(Window().iCurList, 2);
  EXPECT_EQ(Selected(2), 1);
  editor.answers = {{1, "bb"}};
  // Return edits the selected line, as a double click does.
  QTest::keyClick(List(2), Qt::Key_Return);
  EXPECT_EQ(editor.shownWith, std::vector<std::string>{"b"});
  EXPECT_EQ(Lines(2), (QStringList{"a", "bb", "c"}));

  // Delete removes it as "Supprimer" does: no question, the next line selected.
  QTest::keyClick(List(2), Qt::Key_Delete);
  EXPECT_EQ(Lines(2), (QStringList{"a", "c"}));
  EXPECT_EQ(Selected(2), 1);
  EXPECT_TRUE(prompts.asked.isEmpty());
  EXPECT_TRUE(Window().model().bModified());

  // Space makes an empty list current, for "Ajouter" reached by Tab.
  List(7)->setFocus(Qt::TabFocusReason);
  // Space makes even an empty list current, so that Add can then be reached by Tab.
  QTest::keyClick(List(7), Qt::Key_Space);
  EXPECT_EQ(Window().iCurList, 7);
  editor.answers = {{1, "nouvelle"}};
  auto* add = Window().findChild<QPushButton*>(QStringLiteral("cmdAdd"));
  add->setFocus(Qt::TabFocusReason);
  // Space presses the focused button.
  QTest::keyClick(add, Qt::Key_Space);
  EXPECT_EQ(Lines(7), QStringList{"nouvelle"});
}

}  // namespace
