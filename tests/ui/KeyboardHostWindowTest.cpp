// The main window over the keyboard host (its rules as they are, the
// session's windows and keys as the test sets them): what it says while the
// user picks the window, while the window has lost the keyboard, and once
// the window is closed; and that the next Play asks for a window again.

#include "tests/keyboard/FakeDesk.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/KeyboardHostLoader.h"
#include "word/ObjectRegistry.h"

namespace {

const char* const kTitle = "Lettre à Œdipe — LibreOffice";

class KeyboardHostWindowTest : public MainWindowTest {
 protected:
  FakeDesk desk;
  // As the program's own: shown by the main window, waiting while it wants.
  KeyboardNoticeWatch notice{[this](const std::string& text) { main->ShowNotice(QString::fromStdString(text)); },
                             [this] { return main->KeepsWaiting(); }};
  HostRegistry registry;

  void SetUp() override {
    MainWindowTest::SetUp();
    RegisterKeyboardHost(registry, desk.Factory(), &notice, 0);
    ASSERT_TRUE(registry.Choose("keyboard"));
    Over(registry);
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) main->Timer1_Timer();
  }
  // What the windows were sent (ASCII here).
  std::string Typed() const { return std::string(desk.typed.begin(), desk.typed.end()); }
};

TEST_F(KeyboardHostWindowTest, SaysWhatItWaitsForThenThatTheWindowWasClosedAndPlayPicksAgain) {
  QString duringPick;
  desk.whilePicking = [&] { duringPick = Text("Label5"); };
  desk.clicks = {7};
  Typing();
  EXPECT_EQ(duringPick, QString::fromUtf8("Cliquez dans la fenêtre où taper le pipeau…"));
  EXPECT_EQ(main->windowTitle(), QString::fromUtf8("Word Jargonix - Lettre à Œdipe — LibreOffice"));
  Ticks(5);
  const std::string sentence = "Vu la crise induite, il faut voir tout. ";
  EXPECT_EQ(Typed(), sentence.substr(0, 6));
  EXPECT_EQ(Text("Label5"), QString::fromLatin1(sentence.c_str()));

  // The user clicks another window: nothing is sent, and the main window
  // says what it waits for, as long as it waits.
  desk.keys->focus = false;
  Ticks(3);
  EXPECT_EQ(Text("Label5"), QString::fromUtf8("En attente de la fenêtre « %1 »").arg(QString::fromUtf8(kTitle)));
  EXPECT_EQ(Typed(), sentence.substr(0, 6));
  EXPECT_TRUE(Button("cmdStop")->isEnabled()) << "still typing";
  EXPECT_TRUE(main->Timer1.isActive());
  // Back in the window: the sentence shows again and goes on where it was.
  desk.keys->focus = true;
  Ticks(1);
  EXPECT_EQ(Text("Label5"), QString::fromLatin1(sentence.c_str()));
  Ticks(2);
  EXPECT_EQ(Typed(), sentence.substr(0, 9));

  // The window closed: the document is lost, said, and nothing more typed.
  desk.keys->gone = true;
  desk.existing = {9};
  Ticks(1);
  EXPECT_EQ(Text("Label5"), QString::fromUtf8("Le document a été perdu : sa fenêtre a été fermée.\n"
                                              "Pressez le bouton Pipoter pour créer un nouveau document pipeau."));
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(Button("cmdStop")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_EQ(main->windowTitle(), "Word Jargonix");
  EXPECT_EQ(Typed(), sentence.substr(0, 9));

  // Play again: the user is asked for a window again, and the new one gets
  // a new sentence.
  const int picks = desk.picks;
  duringPick.clear();
  desk.clicks = {7};
  desk.existing = {7, 9};
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(desk.picks, picks + 1);
  EXPECT_EQ(duringPick, QString::fromUtf8("Cliquez dans la fenêtre où taper le pipeau…"));
  EXPECT_TRUE(main->Timer1.isActive());
  EXPECT_EQ(Typed(), sentence.substr(0, 9) + "V") << "into the new window's keys";
}

// Play, then Escape (or a click on our own window) instead of a window: the
// main window says nothing was typed and is ready for Play again.
TEST_F(KeyboardHostWindowTest, NoWindowChosenSaysSoAndPlayIsReadyAgain) {
  ASSERT_TRUE(main->Form_Load());
  for (const WindowId click : {WindowId{0}, desk.ours}) {
    SCOPED_TRACE(click);
    desk.clicks = {click};
    main->cmdGo_Click();
    EXPECT_TRUE(Text("Label5").startsWith(QString::fromUtf8("Aucune fenêtre n'a été choisie : rien n'a été tapé.")))
        << Text("Label5").toStdString();
    EXPECT_TRUE(Button("cmdGo")->isEnabled());
    EXPECT_FALSE(main->Timer1.isActive());
  }
}

}  // namespace
