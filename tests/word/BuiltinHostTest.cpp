/*
 * Tests the builtin host by starting MsWord with the "builtin" host chosen, driving it through
 * MsWord calls and through the DocumentWindow and DocumentPage it shows, and checking text,
 * paragraphs, saving, prompts, scrolling, painting and copying. ScriptedPrompts stands in for
 * every dialog: a test loads its answers, file names and filters, then reads back what was asked.
 * Each fixture test starts with one visible window, and TearDown deletes every DocumentWindow left
 * over. The PageTextTest cases check the PageText line layout on its own, without a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "generator/Cp1252.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/DocumentWindow.h"
#include "word/hosts/builtin/SteadyScrollBar.h"

namespace {

// Converts a UTF-8 literal to CP1252 bytes, the single-byte form the MsWord text calls take here,
// so each accented letter is one char.
std::string W(const char* utf8) { return *cp1252::FromUtf8(utf8); }

// Members are built in declaration order: answering needs prompts to exist already, and word needs
// registry.
class BuiltinHostTest : public ::testing::Test {
 protected:
  HostRegistry registry;
  ScriptedPrompts prompts;
  // For the fixture's lifetime, dialogs take their answers from prompts instead of waiting on a
  // user.
  Prompt::Override answering{prompts};
  MsWord word{registry};

  // The host must be registered and chosen before StartWord; a failed ASSERT here stops the test
  // before its body runs.
  void SetUp() override {
    RegisterBuiltinHost(registry);
    ASSERT_TRUE(registry.Choose("builtin"));
    ASSERT_TRUE(word.StartWord());
    word.SetWordVisible(true);
  }
  // The windows are gathered as QPointers before any is deleted, so deleting one never walks a
  // changing widget list, and a window already gone is just a null pointer.
  void TearDown() override {
    QList<QPointer<DocumentWindow>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<DocumentWindow*>(widget)) windows << window;
    for (const auto& window : windows) delete window.data();
  }

  // Returns the first top-level DocumentWindow; the tests keep at most one alive at a time.
  DocumentWindow* Window() const {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<DocumentWindow*>(widget)) return window;
    return nullptr;
  }
  // Gives null instead of crashing when no window is open.
  DocumentPage* Page(const QString& name) const { return Window() ? Window()->FindDocument(name) : nullptr; }
};

TEST_F(BuiltinHostTest, NamesDocumentsAndTypesIntoTheNewestOnly) {
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence(W("Néanmoins, œuvrons. "));
  EXPECT_EQ(word.NewDocument(), "Document2");
  // Each CP1252 byte is one character, so "Déjà" is typed as four separate calls.
  for (char c : W("Déjà")) word.TypeText(std::string(1, c));
  EXPECT_EQ(Page("Document1")->toPlainText(), QString::fromUtf8("Néanmoins, œuvrons. "));
  EXPECT_EQ(Page("Document2")->toPlainText(), QString::fromUtf8("Déjà"));
  EXPECT_EQ(Window()->Documents().size(), 2);
  EXPECT_EQ(Window()->ActiveDocument(), Page("Document2"));
}

TEST_F(BuiltinHostTest, OneParagraphBreakPerCarriageReturnAndLineFeed) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence("Un. ");
  word.InsertParagraph();
  word.InsertSentence("Deux. ");
  // A CR LF pair counts as one break, so the two sentences make two paragraphs, not three.
  const PageText& text = Page("Document1")->text();
  EXPECT_EQ(text.ParagraphCount(), 2);
  EXPECT_EQ(text.ParagraphText(0), "Un. ");
  EXPECT_EQ(text.ParagraphText(1), "Deux. ");
  const auto saved = Page("Document1")->ToTextDocument();
  EXPECT_EQ(saved->blockCount(), 2);
  EXPECT_EQ(saved->lastBlock().text(), "Deux. ");
}

TEST_F(BuiltinHostTest, TheNewestTextStaysInView) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  Window()->resize(600, 400);
  DocumentPage* page = Page("Document1");
  QScrollBar* bar = page->verticalScrollBar();
  for (int i = 0; i < 60; ++i) {
    word.InsertSentence("Une phrase assez longue pour remplir une bonne partie de la ligne. ");
    if (i % 10 == 9) word.InsertParagraph();
  }
  QApplication::processEvents();
  ASSERT_GT(bar->maximum(), 0) << "the text should not fit in the window";
  // After this much text the view sits within one line of the bottom.
  EXPECT_GE(bar->value(), bar->maximum() - page->fontMetrics().lineSpacing());

  // Scrolling to 95 % of a long document still shows its end.
  page->ScrollToPercent(95);
  EXPECT_GE(bar->value(), bar->maximum() - 56);
  // One line down moves by one line.
  bar->setValue(0);
  page->ScrollLines(1);
  // ScrollLines counts in lines, so one line is lineSpacing pixels of scroll value.
  EXPECT_EQ(bar->value(), page->fontMetrics().lineSpacing());
  // A reader who scrolled up is not dragged back down by new text.
  page->Append("Encore. ");
  EXPECT_EQ(bar->value(), page->fontMetrics().lineSpacing());
}

TEST_F(BuiltinHostTest, SavesInEachFormatAndReadsBack) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence(W("Considérant la conjoncture. "));
  word.InsertParagraph();
  word.InsertSentence(W("Or, eu égard à la crise. "));
  TempFolder folder;
  const QString base = QString::fromStdString(folder.path().string());
  DocumentPage* page = Page("Document1");
  // Typed text that was never saved is unsaved.
  ASSERT_TRUE(page->HasUnsavedText());

  // SaveTo returns an empty message on success; the plain text file holds one "\n" between the
  // paragraphs.
  EXPECT_EQ(page->SaveTo(base + "/pipeau.txt", "plaintext"), "");
  EXPECT_EQ(ReadBytes(folder / "pipeau.txt"), "Considérant la conjoncture. \nOr, eu égard à la crise. ");
  EXPECT_FALSE(page->HasUnsavedText());
  EXPECT_EQ(page->SaveTo(base + "/pipeau.odt", "odf"), "");
  // An OpenDocument file is a zip archive, so its bytes start with "PK".
  EXPECT_EQ(ReadBytes(folder / "pipeau.odt").substr(0, 2), "PK");
  EXPECT_EQ(page->SaveTo(base + "/pipeau.html", "html"), "");
  EXPECT_NE(ReadBytes(folder / "pipeau.html").find("conjoncture"), std::string::npos);
  // A folder that does not exist makes the save fail with a non-empty message.
  EXPECT_NE(page->SaveTo(base + "/absent/pipeau.txt", "plaintext"), "");
}

// The type a file is written in, read from its first bytes.
std::string TypeOfFile(const std::string& bytes) {
  // rfind from position 0 only matches at the start, so this is a prefix test; the zip check comes
  // first because an .odt might also hold "<html".
  if (bytes.rfind("PK", 0) == 0) return "odf";
  if (bytes.find("<html") != std::string::npos) return "html";
  return "plaintext";
}

TEST_F(BuiltinHostTest, SaveAsWritesTheChosenTypeUnderItsExtension) {
  const QString odt = QStringLiteral("Texte OpenDocument (*.odt)");
  const QString html = QStringLiteral("Page HTML (*.html *.htm)");
  const QString txt = QStringLiteral("Texte brut (*.txt)");
  // Each case gives the name typed, the filter picked, the single file expected and the type its
  // bytes must show.
  struct Case {
    const char* typed;
    QString filter;  // empty: a dialog that does not say
    const char* written;
    const char* type;
  };
  const Case cases[] = {
      {"rapport", odt, "rapport.odt", "odf"},
      {"rapport", html, "rapport.html", "html"},
      {"rapport", txt, "rapport.txt", "plaintext"},
      {"rapport", {}, "rapport.odt", "odf"},
      {"rapport.", txt, "rapport.txt", "plaintext"},
      // An extension of ours says the type, whatever the filter.
      {"rapport.odt", html, "rapport.odt", "odf"},
      {"rapport.htm", odt, "rapport.htm", "html"},
      {"rapport.HTML", txt, "rapport.HTML", "html"},
      {"rapport.TXT", odt, "rapport.TXT", "plaintext"},
      // Any other is kept, in the type chosen.
      {"compte.rendu", html, "compte.rendu", "html"},
      {"compte.rendu", txt, "compte.rendu", "plaintext"},
  };
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence(W("Considérant la conjoncture. "));
  DocumentPage* page = Page("Document1");
  for (const Case& c : cases) {
    // A new folder per case, so Entries lists only the file that case wrote.
    TempFolder folder;
    prompts.fileNames = {QString::fromStdString((folder / c.typed).string())};
    prompts.filters = {c.filter};
    EXPECT_TRUE(Window()->SaveAs(page)) << c.typed;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{c.written}) << c.typed << " as " << c.filter.toStdString();
    EXPECT_EQ(TypeOfFile(ReadBytes(folder / c.written)), c.type) << c.typed << " as " << c.filter.toStdString();
  }
  // Every folder starts empty, so no replace question comes up and there is exactly one prompt per
  // case.
  EXPECT_EQ(prompts.asked.size(), std::size(cases))
      << "only the dialog was shown: " << prompts.asked.join(" / ").toStdString();
}

// The dialog asked about replacing the bare name it gave; the extension added
// afterwards may name a file that exists: that one is not replaced unasked.
TEST_F(BuiltinHostTest, SaveAsAsksBeforeReplacingTheFileTheExtensionNames) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence("Texte. ");
  // Only Yes lets SaveAs overwrite and return true; No and Cancel both leave the old bytes.
  for (const auto answer : {Prompts::Answer::No, Prompts::Answer::Cancel, Prompts::Answer::Yes}) {
    TempFolder folder;
    WriteBytes(folder / "rapport.txt", "ancien");
    prompts.asked.clear();
    prompts.fileNames = {QString::fromStdString((folder / "rapport").string())};
    prompts.filters = {QStringLiteral("Texte brut (*.txt)")};
    prompts.answers = {answer};
    const bool replace = answer == Prompts::Answer::Yes;
    EXPECT_EQ(Window()->SaveAs(Page("Document1")), replace);
    EXPECT_EQ(ReadBytes(folder / "rapport.txt"), replace ? "Texte. " : "ancien");
    // asked[0] is the file dialog and asked[1] the question about the file the added extension
    // names.
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[1].contains(QStringLiteral("rapport.txt existe déjà"))) << prompts.asked[1].toStdString();
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"rapport.txt"});
  }
}

// The OpenDocument writer names a text's font from the text's own format
// (the single-family property), not from the page's default font: every piece
// of typed text carries the serif the page shows, or a saved .odt says "Sans".
TEST_F(BuiltinHostTest, TheTypedTextCarriesThePagesFontIntoTheSavedFile) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence(W("Considérant la conjoncture. "));
  word.InsertParagraph();
  word.InsertSentence(W("Or. "));
  // Counts the text fragments: one per paragraph, all in one format, which gives two.
  int pieces = 0;
  const auto saved = Page("Document1")->ToTextDocument();
  for (QTextBlock block = saved->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      ++pieces;
      EXPECT_EQ(it.fragment().charFormat().property(QTextFormat::FontFamily).toString(),
                Page("Document1")->font().family())
          << it.fragment().text().toStdString();
    }
  }
  EXPECT_EQ(pieces, 2);
  // The page shows DejaVu Serif, so every fragment must name that family.
  EXPECT_EQ(Page("Document1")->font().family(), QStringLiteral("DejaVu Serif"));
}

TEST_F(BuiltinHostTest, QuitAsksBeforeThrowingTextAway) {
  struct Case {
    const char* name;
    Prompts::Answer answer;
    bool saveFileGiven;
    bool windowStays;
  };
  // Each case is the answer to the quit question, whether a file name is handed to the save
  // dialog, and whether the window must still be shown afterwards.
  const Case cases[] = {{"No", Prompts::Answer::No, false, false},
                        {"Cancel", Prompts::Answer::Cancel, false, true},
                        {"YesSaved", Prompts::Answer::Yes, true, false},
                        {"YesButNoFileChosen", Prompts::Answer::Yes, false, true}};
  for (const Case& c : cases) {
    TempFolder folder;
    // Removes the fixture's window so that Window() finds the one the fresh MsWord opens.
    delete Window();
    MsWord fresh(registry);
    ASSERT_TRUE(fresh.StartWord());
    fresh.SetWordVisible(true);
    ASSERT_EQ(fresh.NewDocument(), "Document1");
    fresh.InsertSentence("Texte. ");
    QPointer<DocumentWindow> window = Window();
    prompts.answers = {c.answer};
    if (c.saveFileGiven) prompts.fileNames = {QString::fromStdString((folder / "gardé.txt").string())};
    fresh.QuitWord();
    // Runs the deferred deletions so that a window closed with deleteLater is really gone and the
    // QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window counts as gone when it is either deleted or hidden.
    EXPECT_EQ(!window.isNull() && window->isVisible(), c.windowStays) << c.name;
    EXPECT_EQ(std::filesystem::exists(folder / "gardé.txt"), c.saveFileGiven) << c.name;
    // Whatever the answer, QuitWord leaves the MsWord without an application.
    EXPECT_FALSE(fresh.HasApplication()) << c.name;
    if (window) delete window;
  }
}

TEST_F(BuiltinHostTest, ClosedDocumentsAreLostNotCrashes) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence("Avant. ");
  // No discards the unsaved text, so closing goes ahead without a save dialog.
  prompts.answers = {Prompts::Answer::No};
  ASSERT_TRUE(Window()->CloseAllDocuments());
  EXPECT_EQ(word.InsertSentence("Après. "), 1) << "text that went nowhere is not counted";
  // lost() records what disappeared and why, and the text calls that follow go nowhere without
  // crashing.
  EXPECT_EQ(word.lost().what, Gone::Document);
  EXPECT_EQ(word.lost().reason, "sa fenêtre a été fermée");
  word.InsertParagraph();
  word.TypeText("x");
  // A new document clears the lost record.
  ASSERT_EQ(word.NewDocument(), "Document2") << "the next document comes in the same window";
  EXPECT_EQ(word.lost().what, Gone::Nothing);

  delete Window();
  word.SetWordVisible(true);
  // With the window deleted there is nothing to create a document in, so the name is empty and the
  // application is recorded as lost.
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_EQ(word.lost().what, Gone::Application);
  word.QuitWord();
}

}  // namespace

namespace {

// Kept in UTF-8: tests pass it through W for MsWord and through fromUtf8 for Append.
const char kLongSentence[] =
    "Considérant la conjoncture actuelle, il convient d'étudier toutes les solutions envisageables "
    "dans un avenir proche. ";

// The lines a page holds, each as its paragraph and text.
std::vector<std::string> Lines(const PageText& text) {
  // Each entry reads "paragraph: text", so a mismatch shows both where a line sits and what it
  // holds.
  std::vector<std::string> lines;
  for (qsizetype i = 0; i < text.LineCount(); ++i)
    lines.push_back(std::to_string(text.LineAt(i).paragraph) + ": " + text.LineAt(i).text.toString().toStdString());
  return lines;
}

// Appending lays out the last line alone: the lines must be those of the
// whole text laid out at once, whatever pieces it came in.
TEST(PageTextTest, LinesCutAtEachAppendAreThoseOfTheWholeText) {
  const QFont font(QStringLiteral("DejaVu Serif"), 12);
  QString whole;
  // Breaks come after sentences 4 and 9 as CR LF; with the "\n\n" and the lone "\r" below, that
  // makes five breaks, hence six paragraphs.
  for (int i = 0; i < 12; ++i) whole += QString::fromUtf8(kLongSentence) + (i % 5 == 4 ? "\r\n" : "");
  // A run of 300 x's with no space has to be cut mid-word to fit the width.
  whole += "\n\nSans espace:" + QString(300, QLatin1Char('x')) + "\rfin";
  // Pieces of size 1 split each CR LF across two Appends, and the pair must still make one break.
  for (const qsizetype piece : {1, 2, 7, 120}) {
    PageText typed(font);
    // typed gets its width before any text, atOnce only after all of it, so both orders of
    // SetWidth and Append are covered.
    typed.SetWidth(300);
    for (qsizetype at = 0; at < whole.size(); at += piece) typed.Append(whole.mid(at, piece));
    PageText atOnce(font);
    atOnce.Append(whole);
    atOnce.SetWidth(300);
    EXPECT_EQ(Lines(typed), Lines(atOnce)) << "in pieces of " << piece;
    EXPECT_GT(typed.LineCount(), typed.ParagraphCount()) << "the text should wrap";
    EXPECT_EQ(typed.ParagraphCount(), 6) << "one paragraph per break, CR LF, LF and CR alike";
    EXPECT_EQ(typed.PlainText().toStdString(), QString(whole).replace("\r\n", "\n").replace('\r', '\n').toStdString());
    // Breaks are not characters: the plain text length minus its five "\n".
    EXPECT_EQ(typed.CharacterCount(), typed.PlainText().size() - (typed.ParagraphCount() - 1));
    // Every line's place is found again.
    for (qsizetype i = 0; i < typed.LineCount(); ++i)
      ASSERT_EQ(typed.LineOf({typed.LineAt(i).paragraph, typed.LineAt(i).start}), i);
  }
}

TEST(PageTextTest, TextBetweenTwoPlacesInEitherOrder) {
  PageText text(QFont(QStringLiteral("DejaVu Serif"), 12));
  text.Append("Un deux.\r\nTrois.\r\nQuatre cinq.");
  // Places are {paragraph, offset}; from offset 3 of paragraph 0 to offset 6 of paragraph 2 yields
  // "deux.", all of "Trois." and "Quatre", joined by "\n".
  EXPECT_EQ(text.TextBetween({0, 3}, {2, 6}), "deux.\nTrois.\nQuatre");
  EXPECT_EQ(text.TextBetween({2, 6}, {0, 3}), "deux.\nTrois.\nQuatre");
  EXPECT_EQ(text.TextBetween({1, 0}, {1, 6}), "Trois.");
  // Two equal places give empty text.
  EXPECT_EQ(text.TextBetween({1, 2}, {1, 2}), "");
}

}  // namespace

// One typed character lays out and repaints its own line, not the paragraph
// it ends nor the lines above; when it starts a line, only the two lines it
// changed, and the view scrolls (moving what it showed) by the new line.
TEST_F(BuiltinHostTest, ATypedCharacterLaysOutAndPaintsOnlyTheLineItChanges) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  Window()->resize(820, 640);
  DocumentPage* page = Page("Document1");
  for (int i = 0; i < 40; ++i) word.InsertSentence(W(kLongSentence));
  word.InsertParagraph();
  for (int i = 0; i < 6; ++i) word.InsertSentence(W(kLongSentence));
  QApplication::processEvents();
  const PageText& text = page->text();
  // The last paragraph must span more than eight lines, so that re-laying out the whole paragraph
  // would show in the counts.
  ASSERT_GT(text.LineCount() - text.FirstLineOf(text.ParagraphCount() - 1), 8) << "a long last paragraph";

  int newLines = 0;
  for (const char c : W(kLongSentence)) {
    const qsizetype linesBefore = text.LineCount();
    const qsizetype lastLineBefore = text.LineAt(linesBefore - 1).text.size();
    page->ResetPaintedLines();
    // text() hands out a const reference, and the layout counter has to be reset through it.
    const_cast<PageText&>(text).ResetLaidOutCharacters();
    word.TypeText(std::string(1, c));
    QApplication::processEvents();
    const bool newLine = text.LineCount() > linesBefore;
    newLines += newLine;
    // Only the old last line plus the new character gets laid out again.
    EXPECT_EQ(text.LaidOutCharacters(), lastLineBefore + 1) << "the last line and the new character";
    EXPECT_EQ(page->PaintedLines(), newLine ? 2 : 1) << "at " << c;
  }
  EXPECT_GT(newLines, 0) << "a sentence long enough to start a line";
}

TEST_F(BuiltinHostTest, TheScrollBarIsPaintedAgainOnlyWhenWhatItShowsMoves) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  Window()->resize(820, 640);
  DocumentPage* page = Page("Document1");
  auto* bar = qobject_cast<SteadyScrollBar*>(page->verticalScrollBar());
  ASSERT_NE(bar, nullptr);
  // Pending events are handled first so earlier repaints are not counted; the result is the number
  // of bar paints the change caused.
  const auto paintsWhile = [&](const std::function<void()>& change) {
    QApplication::processEvents();
    const int before = bar->Paints();
    change();
    QApplication::processEvents();
    return bar->Paints() - before;
  };
  // A short document: each new line makes the handle shorter.
  for (int i = 0; i < 30; ++i) word.InsertSentence(W(kLongSentence));
  // In a short document each new line shrinks the handle, costing exactly one repaint.
  EXPECT_EQ(paintsWhile([&] { word.InsertSentence(W(kLongSentence)); }), 1);

  // A long one followed at its end: the handle is as short as it gets, at
  // the bottom, and lines typed leave the bar as it was.
  for (int i = 0; i < 3000; ++i) page->Append(QString::fromUtf8(kLongSentence));
  const int range = bar->maximum();
  EXPECT_EQ(paintsWhile([&] {
              for (int i = 0; i < 5; ++i) word.InsertSentence(W(kLongSentence));
            }),
            0);
  ASSERT_GT(bar->maximum(), range) << "the lines typed should have grown the range";
  // Following the end means the value moves with the growing maximum.
  EXPECT_EQ(bar->value(), bar->maximum());
  // The reader moves: the handle is drawn where it went, and back at the end.
  EXPECT_EQ(paintsWhile([&] { bar->setValue(0); }), 1);
  EXPECT_EQ(paintsWhile([&] { page->ScrollToPercent(100); }), 1);
}

TEST_F(BuiltinHostTest, TheUserSelectsAndCopiesWhatTheyChose) {
  ASSERT_EQ(word.NewDocument(), "Document1");
  word.InsertSentence(W("Considérant la conjoncture. "));
  word.InsertParagraph();
  word.InsertSentence(W("Or, eu égard à la crise. "));
  DocumentPage* page = Page("Document1");
  QApplication::processEvents();
  // A drag over the first line from its start, past its end, down to the next.
  const QPoint firstLine(57, 56 + 5);
  QTest::mousePress(page->viewport(), Qt::LeftButton, {}, firstLine);
  // Built by hand so that the move carries the left button held down from the press.
  QMouseEvent move(QEvent::MouseMove, QPointF(600, 56 + 19 + 11 + 5), page->viewport()->mapToGlobal(QPointF(600, 91)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page->viewport(), &move);
  QTest::mouseRelease(page->viewport(), Qt::LeftButton, {}, QPoint(600, 91));
  // The drag from the first line's start down to the second selects both paragraphs, joined by
  // "\n".
  EXPECT_EQ(page->SelectedText(), QString::fromUtf8("Considérant la conjoncture. \nOr, eu égard à la crise. "));
  // Ctrl+C on the page copies the selection only.
  QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), page->SelectedText());

  // Copying the whole document: its plain text, and the same as HTML.
  word.InsertSentence("<Fin> & suite. ");
  // Ctrl+Shift+C on the window copies the whole document as plain text and as HTML.
  QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  // Snapshot of the text at copy time, to compare with the clipboard later.
  const QString atTheCopy = page->toPlainText();
  // What is typed after the copy is not in it, in the last paragraph or after.
  word.TypeText("x");
  word.InsertParagraph();
  word.InsertSentence("Plus tard. ");
  // What was typed afterwards, in the same paragraph or a new one, stays out of the copy.
  EXPECT_EQ(copied->text(), atTheCopy);
  ASSERT_TRUE(copied->hasHtml());
  EXPECT_EQ(copied->html().indexOf("Plus tard"), -1);
  // The sentence typed after the paragraph break joins that paragraph, with <, > and & escaped in
  // the HTML.
  EXPECT_NE(copied->html().indexOf(QString::fromUtf8("<p>Or, eu égard à la crise. &lt;Fin&gt; &amp; suite. </p>")), -1)
      << copied->html().toStdString();
  // The HTML names the page's font.
  EXPECT_NE(copied->html().indexOf("DejaVu Serif"), -1);
}
