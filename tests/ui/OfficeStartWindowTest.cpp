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
  window.Finished();
  EXPECT_FALSE(window.isVisible());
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
