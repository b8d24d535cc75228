// The main window with the keyboard alone: where Tab goes, the slider's keys,
// Space on the loudspeaker and Enter on the link, the menus with Alt.

#include <gmock/gmock.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tests/ui/MainWindowFixture.h"

namespace {

// Drives the main window by keyboard alone: Shown makes the window active so that key clicks reach
// it, Focused names the widget holding focus, and TabSteps walks Tab from the slider. Each test
// loads and shows the form before pressing keys, then checks the Tab order, the interval each
// slider key leaves, Space and Return on the loudspeaker pictures and the link, and the menus'
// letters with Alt.
class KeyboardTest : public MainWindowTest {
 protected:
  void Shown() {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }
  QString Focused() const {
    QWidget* focus = QApplication::focusWidget();
    // A lost focus shows as "(none)" in the list instead of a crash.
    return focus ? focus->objectName() : QStringLiteral("(none)");
  }
  // Where each press of Tab goes from the slider, once round.
  QStringList TabSteps() {
    Control<QScrollBar>("HScroll1")->setFocus(Qt::TabFocusReason);
    QStringList steps{Focused()};
    // At most twelve presses, so a Tab order that never returns to the slider ends the loop
    // instead of hanging.
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      steps << Focused();
      if (steps.back() == QStringLiteral("HScroll1")) break;
    }
    return steps;
  }
  void Press(const char* control, Qt::Key key) { QTest::keyClick(Control<QWidget>(control), key); }
};

TEST_F(KeyboardTest, TabGoesFromTopToBottomAndLeftToRightThroughEveryControlThatDoesSomething) {
  ASSERT_TRUE(main->Form_Load());
  ASSERT_NO_FATAL_FAILURE(Shown());
  struct Situation {
    const char* name;
    std::function<void()> reach;
    QStringList steps;
  };
  const Situation situations[] = {
      {"stopped", [] {}, {"HScroll1", "chkTurbo", "chkVariation", "cmdGo", "Image2_0", "Label1", "HScroll1"}},
      {"typing, click off",
       [this] {
         // Typing starts, then Image2_Click(0) turns the click off, so Image2_1 replaces Image2_0
         // in the expected order.
         random.Push({0.5f, 0.9f});
         main->cmdGo_Click();
         main->Image2_Click(0);
       },
       {"HScroll1", "chkTurbo", "chkVariation", "chkPause", "cmdStop", "Image2_1", "Label1", "HScroll1"}},
  };
  for (const Situation& situation : situations) {
    SCOPED_TRACE(situation.name);
    // Situations run in turn on one window: the second starts from the first's state.
    situation.reach();
    EXPECT_EQ(TabSteps(), situation.steps);
  }
}

TEST_F(KeyboardTest, TheSlidersKeysMoveItTheWayTheyPointAndToItsEnds) {
  ASSERT_TRUE(main->Form_Load());
  ASSERT_NO_FATAL_FAILURE(Shown());
  struct Step {
    Qt::Key key;
    int interval;  // ms between characters after the key: right is faster
  };
  // Page Up and Home go towards the left end, as on any scroll bar.
  const Step steps[] = {
      {Qt::Key_Right, 499}, {Qt::Key_Left, 500}, {Qt::Key_PageUp, 600}, {Qt::Key_PageDown, 500},
      {Qt::Key_End, 10},    {Qt::Key_Right, 10}, {Qt::Key_Home, 1000},  {Qt::Key_Left, 1000},
  };
  // Each expected interval follows the previous key: End reaches 10 and Right stays at 10; Home
  // reaches 1000 and Left stays there.
  Control<QScrollBar>("HScroll1")->setFocus(Qt::TabFocusReason);
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    Press("HScroll1", step.key);
    EXPECT_EQ(main->interval(), step.interval);
  }
}

TEST_F(KeyboardTest, SpaceOnTheLoudspeakerIsAClickAndTheFocusFollowsThePicture) {
  ASSERT_TRUE(main->Form_Load());
  ASSERT_NO_FATAL_FAILURE(Shown());
  Control<QLabel>("Image2_0")->setFocus(Qt::TabFocusReason);
  Press("Image2_0", Qt::Key_Space);
  // Space acts as a click: keyClick goes false and focus moves to the picture shown in its place;
  // Return brings both back.
  EXPECT_FALSE(main->keyClick());
  EXPECT_TRUE(Control<QLabel>("Image2_1")->isVisible());
  EXPECT_EQ(Focused(), "Image2_1");
  Press("Image2_1", Qt::Key_Return);
  EXPECT_TRUE(main->keyClick());
  EXPECT_EQ(Focused(), "Image2_0");

  Control<QLabel>("Label1")->setFocus(Qt::TabFocusReason);
  Press("Label1", Qt::Key_Space);
  ASSERT_EQ(link.opened.size(), 1u);
  EXPECT_EQ(link.opened.front().toString(), QString::fromLatin1(kAuthorAddress));
}

TEST_F(KeyboardTest, EveryMenuTitleAndEntryHasItsOwnUnderlinedLetterAndOpensWithAlt) {
  ASSERT_TRUE(main->Form_Load());
  ASSERT_NO_FATAL_FAILURE(Shown());
  const auto letters = [](const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
      if (!action->isSeparator()) texts << action->text();
    return texts;
  };
  auto* prefs = main->findChild<QMenu*>(QStringLiteral("mnuPrefs"));
  auto* help = main->findChild<QMenu*>(QStringLiteral("mnuHelp"));
  ASSERT_TRUE(prefs && help);
  EXPECT_EQ(letters(main->menuBar()->actions()), (QStringList{QString::fromUtf8("&Préférences"), "&?"}));
  EXPECT_EQ(letters(prefs->actions()), (QStringList{"&Expressions", "&Traitement de texte"}));
  EXPECT_EQ(letters(help->actions()), QStringList{"&A propos"});

  // Alt+P reaches Préférences by its &P; E then picks Expressions, which closes the menu.
  QTest::keyClick(main, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(prefs->isVisible());
  QTest::keyClick(prefs, Qt::Key_E);
  EXPECT_FALSE(prefs->isVisible());
  EXPECT_TRUE(forms().Jargonix().isVisible()) << "Alt+P then E: the expressions window";
}

}  // namespace
