// The menu "Traitement de texte": what it offers from the registry, and a
// host chosen there taking over at the next Go.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <thread>

#include "tests/ui/MainWindowFixture.h"
#include "ui/HostMenu.h"
#include "ui/KeyboardHostLoader.h"
#include "ui/WriterHostLoader.h"
#include "word/ObjectRegistry.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The main window over a registry of recording hosts: "builtin" is the
// fixture's host, "writer" another; what keeps each from working here is the
// test's to say.
class HostMenuTest : public MainWindowTest {
 protected:
  HostRegistry registry;
  RecordingHost writer;
  std::string writerMissing;

  void SetUp() override {
    MainWindowTest::SetUp();
    registry.Register("builtin", [this] { return host.CreateObject(HostRegistry::kWordApplication); });
    registry.Register(
        "writer", [this] { return writer.CreateObject(HostRegistry::kWordApplication); },
        [this] { return writerMissing; });
    ASSERT_TRUE(registry.Choose("builtin"));
    Over(registry);
    main->SetHostChoices(registry);
  }

  QMenu* Menu() const { return main->findChild<QMenu*>(QStringLiteral("mnuPrefsHost")); }
  QAction* Choice(const char* name) const {
    return main->findChild<QAction*>(QStringLiteral("mnuPrefsHost_") + QString::fromLatin1(name));
  }
  // The menu as the user opens it.
  std::vector<QAction*> Shown() const {
    emit Menu()->aboutToShow();
    std::vector<QAction*> shown;
    for (QAction* action : Menu()->actions()) shown.push_back(action);
    return shown;
  }
};

TEST_F(HostMenuTest, OffersEachRegisteredHostInTheMenusOrderGreyedWithWhyWhenItCannotWorkHere) {
  // Registered in another order than the menu's, one unknown to the menu.
  registry.Register("zz-test", [] { return CallResult::Failure("never started"); });
  registry.Register(
      "keyboard", [] { return CallResult::Failure("never started"); },
      [] { return std::string("Pas de session X11 : les touches ne peuvent pas être envoyées."); });
  writerMissing = "LibreOffice n'est pas installé : installez le paquet Debian word-jargonix-writer.";

  struct Row {
    const char* object;
    const char* text;
    bool enabled, checked;
    const char* why;  // tooltip and status tip when greyed
  };
  const Row rows[] = {
      {"mnuPrefsHost_builtin", "Fenêtre Jargonix", true, true, ""},
      {"mnuPrefsHost_writer", "LibreOffice Writer", false, false,
       "LibreOffice n'est pas installé : installez le paquet Debian word-jargonix-writer."},
      {"mnuPrefsHost_keyboard", "Une autre fenêtre…", false, false,
       "Pas de session X11 : les touches ne peuvent pas être envoyées."},
      {"mnuPrefsHost_zz-test", "zz-test", true, false, ""},
  };
  const std::vector<QAction*> shown = Shown();
  ASSERT_EQ(shown.size(), std::size(rows));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.object);
    EXPECT_EQ(shown[i]->objectName(), QString::fromLatin1(row.object));
    EXPECT_EQ(shown[i]->text().remove(QLatin1Char('&')), QString::fromUtf8(row.text));
    EXPECT_TRUE(shown[i]->isCheckable());
    EXPECT_EQ(shown[i]->isEnabled(), row.enabled);
    EXPECT_EQ(shown[i]->isChecked(), row.checked);
    if (!row.enabled) {
      EXPECT_EQ(shown[i]->toolTip(), QString::fromUtf8(row.why));
      EXPECT_EQ(shown[i]->statusTip(), QString::fromUtf8(row.why));
    }
  }
  EXPECT_TRUE(Menu()->toolTipsVisible());

  // Installed meanwhile: the next opening of the menu offers it.
  writerMissing.clear();
  Shown();
  EXPECT_TRUE(Choice("writer")->isEnabled());
  EXPECT_EQ(Choice("writer")->statusTip(), "");
}

TEST_F(HostMenuTest, AHostChosenWhileTypingTakesOverAtTheNextPlayAndTheOldOneIsLetGo) {
  ASSERT_NO_FATAL_FAILURE(Typing());
  ASSERT_EQ(host.texts().at("Document1"), "V");

  Shown();
  Choice("writer")->trigger();
  EXPECT_EQ(main->nextHost(), "writer");
  EXPECT_TRUE(Choice("writer")->isChecked());
  EXPECT_FALSE(Choice("builtin")->isChecked());
  EXPECT_THAT(Text("Label5").toStdString(), HasSubstr("Traitement de texte au prochain Play : LibreOffice Writer."));
  EXPECT_TRUE(writer.calls().empty()) << "nothing changes before the next Play";

  // The typing goes on into the host in use, and the note stays.
  FinishSentence();
  EXPECT_TRUE(writer.calls().empty());
  EXPECT_THAT(Text("Label5").toStdString(), HasSubstr("Traitement de texte au prochain Play : LibreOffice Writer."));
  const std::string typedBefore = host.texts().at("Document1");

  main->cmdStop_Click();
  EXPECT_THAT(Text("Label5").toStdString(), HasSubstr("au prochain Play : LibreOffice Writer."));
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(host.calls().back().Describe(), "application.quit()")
      << "let go as at the end of the program, asking about its documents";
  EXPECT_EQ(host.texts().at("Document1"), typedBefore);
  EXPECT_EQ(writer.texts().at("Document1"), "V");
  EXPECT_EQ(registry.chosen(), "writer");
  EXPECT_EQ(main->nextHost(), "");
  EXPECT_EQ(Text("Label5"), "Vu la crise induite, il faut voir tout. ") << "the note goes with the change";
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document1");

  // The end of the program quits the host now in use.
  const std::size_t builtinCalls = host.calls().size();
  main->Form_QueryUnload(Forms::UnloadReason::MainClosing);
  EXPECT_EQ(writer.calls().back().Describe(), "application.quit()");
  EXPECT_EQ(host.calls().size(), builtinCalls);
}

TEST_F(HostMenuTest, ChoosingTheHostInUseAgainCancelsTheChange) {
  ASSERT_TRUE(main->Form_Load());
  Shown();
  Choice("writer")->trigger();
  Choice("builtin")->trigger();
  EXPECT_EQ(main->nextHost(), "");
  EXPECT_FALSE(Text("Label5").contains(QStringLiteral("prochain Play")));

  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_TRUE(writer.calls().empty());
  EXPECT_THAT(host.Journal(), Not(Contains("application.quit()")));
}

TEST_F(HostMenuTest, AChosenHostThatCannotStartSaysWhyAtPlay) {
  ASSERT_TRUE(main->Form_Load());
  Shown();
  Choice("writer")->trigger();
  writer.Fail("create Word.Application");
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_THAT(Text("Label5").toStdString(), HasSubstr("Aucun document n'a pu être créé : failed on purpose."));
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());
}

// A host that types into the window with the keyboard leaves that window in
// front at Play, whether it was chosen on the command line or from the menu;
// the others bring the main window there.
TEST_F(HostMenuTest, PlayLeavesTheUsersWindowInFrontOnlyForTheHostThatTypesIntoIt) {
  RecordingHost keyboard;
  registry.Register("keyboard", [&keyboard] { return keyboard.CreateObject(HostRegistry::kWordApplication); });
  QWidget usersWindow;
  usersWindow.setWindowTitle(QStringLiteral("Fenêtre de l'utilisateur"));
  ASSERT_TRUE(main->Form_Load());
  main->show();
  usersWindow.show();
  const auto goWithTheUsersWindowInFront = [&] {
    usersWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&usersWindow));
    random.Push({0.5f, 0.9f});
    main->cmdGo_Click();
    QApplication::processEvents();
  };

  struct Case {
    const char* how;
    const char* host;
    bool fromMenu;
    bool usersWindowStays;
  };
  const Case cases[] = {
      {"Fenêtre Jargonix from the menu", "builtin", true, false},
      {"Une autre fenêtre… from the menu", "keyboard", true, true},
      {"--host keyboard", "keyboard", false, true},
      {"--host builtin", "builtin", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    main->cmdStop_Click();
    if (c.fromMenu) {
      // Chosen away first, so that the menu's choice is a change.
      ASSERT_TRUE(registry.Choose(std::string(c.host) == "keyboard" ? "builtin" : "keyboard"));
      Shown();
      Choice(c.host)->trigger();
      ASSERT_EQ(main->nextHost(), c.host);
    } else {
      ASSERT_TRUE(registry.Choose(c.host));
    }
    ASSERT_NO_FATAL_FAILURE(goWithTheUsersWindowInFront());
    EXPECT_EQ(registry.chosen(), c.host);
    if (c.usersWindowStays) {
      EXPECT_EQ(QApplication::activeWindow(), &usersWindow);
    } else {
      EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    }
  }
  main->cmdStop_Click();
}

// The Writer host's own check, from the files alone: the module beside the
// program, the office's program where the host looks for it.
TEST(WriterAvailability, NamesThePackageToInstallWhenTheModuleOrTheOfficeIsMissing) {
  struct Case {
    const char* name;
    bool module;
    bool office;
    const char* says;  // "" when Writer may work
    const char* package;
  };
  const Case cases[] = {
      {"no module", false, true, "LibreOffice Writer n'est pas installé pour Word Jargonix", kWriterDebianPackage},
      {"no office", true, false, "LibreOffice n'est pas installé", "libreoffice-writer"},
      {"both", true, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder modules;
    const TempFolder office;
    if (c.module) WriteBytes(modules / "libjargonix-writer.so", "stand-in");
    if (c.office) {
      WriteBytes(office / "soffice.bin", "#!/bin/sh\n");
      chmod((office / "soffice.bin").c_str(), 0755);
    }
    setenv("JARGONIX_OFFICE_DIR", office.path().c_str(), 1);
    const std::string why = WhyWriterUnavailable(modules.path());
    unsetenv("JARGONIX_OFFICE_DIR");
    if (*c.says == '\0') {
      EXPECT_EQ(why, "");
      continue;
    }
    EXPECT_THAT(why, HasSubstr(c.says));
    EXPECT_THAT(why, HasSubstr(std::string("installez le paquet Debian ") + c.package + "."));
  }
}

TEST(WriterAvailability, RegisteredOnDemandItLoadsNothingUntilItsFirstStartWhichSaysWhyItFailed) {
  const TempFolder modules;
  HostRegistry registry;
  int watches = 0;
  RegisterWriterHostOnDemand(registry, modules.path(), [&watches]() -> OfficeStartWatch* {
    ++watches;
    return nullptr;
  });
  EXPECT_EQ(registry.names(), std::vector<std::string>{"writer"});
  EXPECT_THAT(registry.WhyUnavailable("writer"), HasSubstr(kWriterDebianPackage));
  ASSERT_TRUE(registry.Choose("writer"));
  const CallResult started = registry.CreateObject(HostRegistry::kWordApplication);
  EXPECT_FALSE(started.ok);
  EXPECT_THAT(started.error, HasSubstr("Le module LibreOffice Writer de Word Jargonix est introuvable ("));
  EXPECT_THAT(started.error, HasSubstr(kWriterDebianPackage));
  EXPECT_EQ(watches, 0) << "the office's start window is made only for a module that loaded";
}

#ifdef JARGONIX_WITH_WAYLAND_KEYS
TEST(KeyboardAvailability, OnWaylandWithoutAWayInItIsGreyedWithWhatWorksInsteadAndOnX11Offered) {
  const TempFolder state;
  const std::filesystem::path modules = JARGONIX_KEYBOARD_MODULE_DIR;
  HostRegistry registry;
  KeyboardNoticeWatch watch([](const std::string&) {});
  RegisterKeyboardHostFromModule(registry, modules, &watch, 0, state.path());
  // A session bus that is not there: no remote-desktop portal either (and
  // none started for the test).
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (state / "no-bus").string()).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(registry.WhyUnavailable("keyboard"), "");
  // A Wayland session whose compositor does not answer (nor, then, offers
  // the virtual keyboard): the module, loaded for the question, says so.
  setenv("WAYLAND_DISPLAY", (state / "nobody-here").c_str(), 1);
  const std::string why = registry.WhyUnavailable("keyboard");
  EXPECT_THAT(why, HasSubstr("n'a pas pu être joint"));
  EXPECT_THAT(why, HasSubstr("fenêtre Jargonix ou LibreOffice Writer"));
  // Without its module, the host is greyed with what to reinstall.
  HostRegistry moduleless;
  RegisterKeyboardHostFromModule(moduleless, state.path(), &watch, 0, state.path());
  EXPECT_THAT(moduleless.WhyUnavailable("keyboard"), HasSubstr("introuvable"));
  // An X window named on the command line is typed into through X.
  HostRegistry named;
  RegisterKeyboardHostFromModule(named, modules, &watch, 0x400001, state.path());
  EXPECT_EQ(named.WhyUnavailable("keyboard"), "");
  unsetenv("WAYLAND_DISPLAY");
}
#endif

// Keys of ours still on their way when the user clicks one of our windows
// must not act there: a space would press the button that has the focus.
TEST(KeyboardNotice, OurWindowsTakeNoKeyJustAfterKeysOfOursWentOut) {
  KeyboardNoticeWatch watch([](const std::string&) {});
  QLineEdit edit;
  edit.show();
  QTest::keyClicks(&edit, QStringLiteral("a"));
  watch.KeysSent();
  QTest::keyClicks(&edit, QStringLiteral("b c"));
  EXPECT_EQ(edit.text(), QStringLiteral("a"));
  std::this_thread::sleep_for(KeyboardNoticeWatch::kKeysInFlight + std::chrono::milliseconds(50));
  QTest::keyClicks(&edit, QStringLiteral("d"));
  EXPECT_EQ(edit.text(), QStringLiteral("ad"));
}

}  // namespace
