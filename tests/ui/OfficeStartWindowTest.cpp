// The window shown while LibreOffice starts.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "tests/support/ScriptedPrompts.h"
#include "ui/OfficeStartWindow.h"

namespace {

using namespace std::chrono_literals;

TEST(OfficeStartWindow, ShowsTheStartUntilItIsOverOrGivenUp) {
  OfficeStartWindow window;
  EXPECT_FALSE(window.isVisible()) << "nothing until an office starts";
  EXPECT_TRUE(window.Waiting(1ms));
  EXPECT_TRUE(window.isVisible());
  const auto labels = window.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front()->text(), QString::fromUtf8("Démarrage de LibreOffice…"));
  const auto* busy = window.findChild<QProgressBar*>();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->maximum(), 0) << "a bar that moves without an end";

  // Annuler ends the wait at once, however long it was to be.
  QTimer::singleShot(0, window.cancelButton(), &QPushButton::click);
  EXPECT_FALSE(window.Waiting(60s));
  EXPECT_FALSE(window.Waiting(1ms)) << "given up stays given up";
  window.Finished(false);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.gaveUp());

  // The next start (a Play after the office was lost) starts afresh.
  EXPECT_TRUE(window.Waiting(1ms));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.gaveUp());
  EXPECT_TRUE(window.cancelButton()->isEnabled());
  window.Finished(true);
  EXPECT_FALSE(window.isVisible());
}

// At the program's start the window stays until the main window shows, so
// that the screen is never empty meanwhile; a failed start hides it before
// its box.
TEST(OfficeStartWindow, AtTheProgramsStartItStaysUntilTheMainWindowShows) {
  for (const bool connected : {true, false}) {
    OfficeStartWindow window;
    window.KeepShownAfterStart(true);
    window.Waiting(1ms);
    window.Finished(connected);
    EXPECT_EQ(window.isVisible(), connected);
    window.KeepShownAfterStart(false);  // the main window is shown
    EXPECT_FALSE(window.isVisible());
  }
}

TEST(OfficeStartWindow, ClosingItGivesUp) {
  OfficeStartWindow window;
  window.Waiting(1ms);
  QTimer::singleShot(0, &window, &QWidget::close);
  EXPECT_FALSE(window.Waiting(60s));
}

TEST(OfficeStartWindow, ANoticeIsAWarningBox) {
  ScriptedPrompts prompts;
  Prompt::Override scripted(prompts);
  OfficeStartWindow window;
  window.Notice("LibreOffice ne peut pas afficher de fenêtre");
  EXPECT_EQ(prompts.asked, QStringList{QString::fromUtf8("Word Jargonix|LibreOffice ne peut pas afficher de fenêtre")});
}

}  // namespace
