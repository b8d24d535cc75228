#pragma once
// The main window on the recording host, with scripted random numbers,
// prompts, sound and link, and small lists whose picks draw nothing: the
// only draws are those of the connective, the paragraph schedule and the
// random interval.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <vector>

#include "tests/support/ExpressionsWindowCleanup.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"

#include "ui/ProgramWindows.h"
#include "ui/frmAbout.h"
#include "ui/frmJargonix.h"

// "Vu la crise induite, il faut voir tout. ": 40 characters.
inline const char* const kFortyCharacterLists =
    "[Pipo 0]\r\nor\r\n[Pipo 1]\r\nvu\r\n[Pipo 2]\r\nla crise\r\n[Pipo 3]\r\ninduite\r\n"
    "[Pipo 4]\r\nil faut\r\n[Pipo 5]\r\nvoir\r\n[Pipo 8]\r\ntout\r\n";

class MainWindowTest : public ::testing::Test {
 protected:
  TempFolder folder;
  RecordingHost host;
  ScriptedRandom random;
  ScriptedPrompts prompts;
  RecordingSound sound;
  RecordingLink link;
  Random::Override randomSeam{random};
  Prompt::Override promptSeam{prompts};
  Sound::Override soundSeam{sound};
  Link::Override linkSeam{link};
  std::unique_ptr<ProgramWindows> program;
  frmMain* main = nullptr;  // the program's

  void SetUp() override {
    WriteBytes(folder / "pipeau.ini", kFortyCharacterLists);
    Over(host);
  }
  void TearDown() override {
    DiscardExpressionsWindow(forms(), prompts);
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The program's windows, made again over `over`.
  void Over(ObjectRegistry& over) {
    if (program) DiscardExpressionsWindow(forms(), prompts);
    program.reset();
    program = std::make_unique<ProgramWindows>(over, folder / "pipeau.ini", (folder / "keyclick.wav").string());
    main = &program->main();
  }
  Forms& forms() const { return program->forms(); }
  MsWord& word() const { return program->word(); }

  template <class T>
  T* Control(const char* name) const {
    T* control = main->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
  QString Text(const char* label) const { return Control<QLabel>(label)->text(); }

  // Loaded and Go pressed: the first tick has run.
  void Typing() {
    ASSERT_TRUE(main->Form_Load());
    random.Push({0.5f, 0.9f});  // first break at 10; the first sentence's connective draw
    main->cmdGo_Click();
  }
  // Ticks until the current sentence is handed over whole.
  void FinishSentence() {
    do main->Timer1_Timer();
    while (!main->pending().empty());
  }
  // The session manager's last word, a Quit event to the application, as
  // the main window's watch on the application sees it; the test's
  // application itself goes on.
  void EndTheSession() {
    auto* watch = main->findChild<QObject*>(QStringLiteral("SessionEndWatch"));
    ASSERT_NE(watch, nullptr);
    QEvent quit(QEvent::Quit);
    watch->eventFilter(qApp, &quit);
  }
};

// A logout's turns: with or without the session manager's leave to ask, and
// the user's answer; whether the logout goes on and how many questions came.
struct LogoutCase {
  const char* name;
  bool leave;
  std::vector<Prompts::Answer> answers;
  bool goesOn;
  int asked;
};
inline const LogoutCase kLogoutCases[] = {
    {"no leave to ask", false, {}, true, 0},
    {"Annuler", true, {Prompts::Answer::Cancel}, false, 1},
    {"Non", true, {Prompts::Answer::No}, true, 1},
};
