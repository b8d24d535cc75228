// The main window while a host waits for the user before its document
// exists (the keyboard host's countdown on Wayland, the desktop's
// permission): Stop or Pause ends the wait at once and nothing is typed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "tests/support/ExpressionsWindowCleanup.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "ui/KeyboardHostLoader.h"
#include "ui/ProgramWindows.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardHost.h"

namespace {

using namespace std::chrono_literals;

// For Stop and then for Pause, a keyboard host is registered whose desk counts down three seconds
// before picking its window, and whose keys land in a string rather than going out. A single-shot
// timer presses the button 300 ms into the wait that cmdGo_Click starts. The test then checks that
// Go returned within 2 s, that the countdown notice was on the label just before the press, and
// that the label shows its Pipoter prompt again with Go enabled. It also checks that neither the
// stopped timer nor a forced tick typed anything.
struct TypedKeys final : KeyboardBackend {
  std::u32string* typed;
  explicit TypedKeys(std::u32string* into) : typed(into) {}
  // Each call appends to the string the test owns, so any text that reaches the backend shows up
  // in typed.
  bool SendText(std::u32string_view text) override {
    *typed += text;
    return true;
  }
  bool SendReturn() override {
    *typed += U'\n';
    return true;
  }
  // Fixed answers keep this backend ready to type at any moment, so an empty typed string comes
  // from the wait ending, not from a blocked target.
  bool TargetHasFocus() override { return true; }
  bool UserHoldsModifier() override { return false; }
  bool TargetGone() override { return false; }
  void RestoreKeys() override {}
};

// A desk that counts down, as on Wayland, before its window is the target.
struct CountdownDesk final : KeyboardDesk {
  std::u32string* typed;
  explicit CountdownDesk(std::u32string* into) : typed(into) {}
  bool Open(std::string&) override { return true; }
  // Polls keepWaiting until three seconds pass: it gives window 0 as soon as keepWaiting says
  // stop, otherwise window 1. A wait that ignored it would break the 2 s bound below.
  WindowId PickWindow(const std::function<bool()>& keepWaiting) override {
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < end)
      if (!keepWaiting()) return 0;
    return 1;
  }
  std::string PickNotice() const override { return "Cliquez dans la fenêtre où taper — début dans 3 s"; }
  bool Exists(WindowId) override { return true; }
  bool IsOurs(WindowId) override { return false; }
  std::string Title(WindowId) override { return "Terminal"; }
  void Activate(WindowId) override {}
  std::unique_ptr<KeyboardBackend> KeysFor(WindowId) override { return std::make_unique<TypedKeys>(typed); }
};

TEST(HostWait, StopOrPauseDuringTheCountdownEndsItAtOnceAndNothingIsTyped) {
  for (const char* button : {"cmdStop", "chkPause"}) {
    SCOPED_TRACE(button);
    TempFolder folder;
    ScriptedPrompts prompts;
    RecordingSound sound;
    Prompt::Override promptSeam{prompts};
    Sound::Override soundSeam{sound};
    std::u32string typed;
    HostRegistry registry;
    frmMain* shownIn = nullptr;
    // Both callbacks go through shownIn, which stays null until the main window exists, so they
    // must not run before that assignment.
    KeyboardNoticeWatch watch(
        [&shownIn](const std::string& notice) { shownIn->ShowNotice(QString::fromStdString(notice)); },
        [&shownIn] { return shownIn->KeepsWaiting(); });
    RegisterKeyboardHost(
        registry, [&typed] { return std::make_unique<CountdownDesk>(&typed); }, &watch, 0);
    ASSERT_TRUE(registry.Choose("keyboard"));
    ProgramWindows program(registry, folder / "pipeau.ini", (folder / "keyclick.wav").string());
    frmMain& main = program.main();
    shownIn = &main;
    ASSERT_TRUE(main.Form_Load());
    auto* label = main.findChild<QLabel*>(QStringLiteral("Label5"));
    auto* go = main.findChild<QPushButton*>(QStringLiteral("cmdGo"));
    auto* pressed = main.findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(label && go && pressed);
    QString shownBefore;
    // This can only fire if cmdGo_Click handles events while it waits. The label is read before
    // the click to prove the countdown notice was showing.
    QTimer::singleShot(300ms, &main, [&] {
      shownBefore = label->text();
      pressed->click();
    });
    const auto start = std::chrono::steady_clock::now();
    main.cmdGo_Click();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "the countdown ran on";
    EXPECT_EQ(shownBefore, QString::fromUtf8("Cliquez dans la fenêtre où taper — début dans 3 s"));
    EXPECT_EQ(label->text(), QString::fromUtf8("Pressez le bouton Pipoter pour créer un nouveau document pipeau."));
    EXPECT_TRUE(go->isEnabled());
    // The typing's timer would type at its ticks: none is due.
    EXPECT_FALSE(main.Timer1.isActive());
    // A direct tick checks that even a timeout arriving anyway types nothing.
    main.Timer1_Timer();
    EXPECT_EQ(typed, U"");
    // Discards the expressions window through the scripted prompts before this round's objects are
    // destroyed.
    DiscardExpressionsWindow(program.forms(), prompts);
  }
}

}  // namespace
