// The program ends when its last window is gone: the main window closed
// while a document the user kept stays open, then that document's window
// closed. The windows' entry point's watch, with the real document window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "tests/support/ExpressionsWindowCleanup.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"
#include "ui/ProgramWindows.h"
#include "ui/QuitWithTheLastWindow.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

DocumentWindow* ShownDocumentWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<DocumentWindow*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

// Each way the document window can go once the main window has gone: its
// close box (it hides itself inside its close as its last document goes),
// or its last document closed from its menu (a hide, no close at all).
struct Case {
  const char* name;
  bool byCloseBox;
};

class LastWindowTest : public ::testing::TestWithParam<Case> {};

TEST_P(LastWindowTest, TheProgramEndsWhenTheDocumentWindowKeptAfterTheMainOneGoes) {
  TempFolder folder;
  WriteBytes(folder / "pipeau.ini", "[Pipo 0]\r\nor\r\n[Pipo 1]\r\nvu\r\n[Pipo 2]\r\nla crise\r\n");
  ScriptedRandom random;
  ScriptedPrompts prompts;
  RecordingSound sound;
  Random::Override randomSeam{random};
  Prompt::Override promptSeam{prompts};
  Sound::Override soundSeam{sound};
  HostRegistry registry;
  RegisterBuiltinHost(registry);
  ASSERT_TRUE(registry.Choose("builtin"));
  auto program = std::make_unique<ProgramWindows>(registry, folder / "pipeau.ini", (folder / "keyclick.wav").string());
  frmMain* main = &program->main();
  ASSERT_TRUE(main->Form_Load());
  main->show();
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();  // the first character typed: the document has unsaved text
  QPointer<DocumentWindow> documents = ShownDocumentWindow();
  ASSERT_NE(documents, nullptr);

  const QuitWithTheLastWindow lastWindow;
  bool timedOut = false;
  QTimer::singleShot(0, [&] {
    // "Annuler" to the document's question: the main window goes, the
    // document window stays, and so does the program.
    prompts.answers = {Prompts::Answer::Cancel};
    EXPECT_TRUE(main->close());
    ASSERT_TRUE(documents && documents->isVisible());
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(documents && documents->isVisible()) << "the program must wait for the kept document";
      prompts.answers = {Prompts::Answer::No};
      if (GetParam().byCloseBox)
        documents->windowHandle()->close();  // as the window manager asks it
      else
        for (QAction* action : documents->findChildren<QAction*>())
          if (action->text() == QStringLiteral("&Fermer le document")) action->trigger();
    });
  });
  // A program that stays without a window fails here rather than hanging.
  QTimer::singleShot(30'000, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut) << "no window left, and the program still runs";
  EXPECT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(ShownDocumentWindow(), nullptr);

  DiscardExpressionsWindow(program->forms(), prompts);
  program.reset();
  delete documents.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Ways, LastWindowTest,
                         ::testing::Values(Case{"CloseBox", true}, Case{"LastDocumentClosed", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// While a window is shown, another one hiding ends nothing; a window that
// hides and another that shows in the same turn (a window replaced) neither.
TEST(QuitWithTheLastWindow, AWindowLeftShownKeepsTheProgram) {
  const QuitWithTheLastWindow lastWindow;
  QWidget kept;
  QWidget going;
  QWidget replacement;
  kept.show();
  going.show();
  bool timedOut = false;
  QTimer::singleShot(0, [&] {
    going.hide();
    QTimer::singleShot(0, [&] {
      kept.hide();
      replacement.show();
      QTimer::singleShot(0, [&] {
        EXPECT_TRUE(replacement.isVisible());
        // The check that would have quit has run by now: end the loop on
        // our own terms.
        QCoreApplication::exit(7);
      });
    });
  });
  QTimer::singleShot(30'000, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 7) << "quit while a window was shown";
  EXPECT_FALSE(timedOut);
}

}  // namespace
