// The keyboard host's keys on a real X server, into a real terminal: every
// character the lists can hold, on the layouts French speakers use, read
// back byte for byte; the keyboard's mapping as it was afterwards; and the
// rules above the keys (the focus elsewhere, a held Ctrl, a closed window)
// with real windows.

// Google Test first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <set>
#include <thread>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "tests/keyboard/XSession.h"
#include "tests/support/TempFolder.h"
#include "word/hosts/keyboard/KeyboardTyping.h"
#include "word/hosts/keyboard/X11Desk.h"

namespace {

using xsession::CatTerminal;
using xsession::Xvfb;

// Every character of the built-in lists, printable ASCII, and the
// Windows-1252 letters and signs French text uses, once each.
std::string AllCharacters() {
  std::set<unsigned char> bytes;
  for (const auto& list : DefaultLists())
    for (const auto& expression : list)
      for (const char c : expression) bytes.insert(static_cast<unsigned char>(c));
  for (int c = 0x20; c < 0x7F; ++c) bytes.insert(static_cast<unsigned char>(c));
  for (int c = 0xC0; c <= 0xFF; ++c)
    if (c != 0xD7 && c != 0xF7) bytes.insert(static_cast<unsigned char>(c));
  for (const unsigned char c : {0x80, 0x85, 0x8A, 0x8C, 0x8E, 0x91, 0x92, 0x93, 0x94, 0x96, 0x97,
                                0x9A, 0x9C, 0x9E, 0x9F, 0xAB, 0xBB, 0xA0, 0xB0, 0xA7, 0xB2})
    bytes.insert(c);
  return std::string(bytes.begin(), bytes.end());
}

// What the terminal's file holds for the text: UTF-8, a break as a line feed.
std::string AsTyped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += '\n';
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += cp1252::ToUtf8(text.substr(i, 1));
    }
  }
  return out;
}

// One X server and one terminal for the whole suite: each case sets its
// layout and reads what it added.
class X11Keyboard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Installed("Xvfb") || !Installed("xterm") || !Installed("setxkbmap")) return;
    x_ = new Xvfb;
    if (x_->name().empty() || !x_->display()) return;
    folder_ = new TempFolder;
    terminal_ = new CatTerminal(*x_, *folder_ / "typed", "Terminal du test");
  }
  static void TearDownTestSuite() {
    delete terminal_;
    delete folder_;
    delete x_;
    terminal_ = nullptr;
    folder_ = nullptr;
    x_ = nullptr;
  }
  void SetUp() override {
    if (!x_ || x_->name().empty()) GTEST_SKIP() << "Xvfb, xterm or setxkbmap is not installed";
    ASSERT_NE(terminal_->window(), 0u) << "the terminal did not show";
    setenv("DISPLAY", x_->name().c_str(), 1);
    std::string why;
    ASSERT_TRUE(desk_.Open(why)) << why;
    unsetenv("DISPLAY");
  }

  // Sets the layout (setxkbmap's arguments) and locks `group` active.
  void UseLayout(const std::vector<std::string>& layout, int group) {
    std::vector<std::string> argv{"setxkbmap", "-display", x_->name()};
    argv.insert(argv.end(), layout.begin(), layout.end());
    ASSERT_EQ(xsession::RunToEnd(argv), 0);
    XkbLockGroup(x_->display(), XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(x_->display(), False);
  }

  // Types `text` through the host's rules and gives back what the terminal got.
  std::string TypeIntoTerminal(const std::vector<std::string>& pieces) {
    x_->Focus(terminal_->window());
    const std::size_t before = terminal_->Bytes().size();
    auto keys = desk_.KeysFor(terminal_->window());
    KeyboardTyping typing(*keys, terminal_->title());
    std::string expected;
    for (const std::string& piece : pieces) {
      const auto result = typing.Type(piece);
      EXPECT_EQ(result.outcome, KeyboardTyping::Outcome::Sent) << result.why;
      expected += AsTyped(piece);
      // A pause between turns, as the typing rests between sentences: the
      // keys lent to one turn go back, as the host gives them back then.
      if (piece.size() > 1) keys->RestoreKeys();
    }
    keys->RestoreKeys();
    return terminal_->BytesWhen(before + expected.size()).substr(before);
  }

  static Xvfb* x_;
  static TempFolder* folder_;
  static CatTerminal* terminal_;
  X11Desk desk_;
};
Xvfb* X11Keyboard::x_ = nullptr;
TempFolder* X11Keyboard::folder_ = nullptr;
CatTerminal* X11Keyboard::terminal_ = nullptr;

struct Layout {
  const char* name;
  std::vector<std::string> setxkbmap;
  int group;
};

class X11KeyboardLayouts : public X11Keyboard, public ::testing::WithParamInterface<Layout> {};

TEST_P(X11KeyboardLayouts, EveryCharacterArrivesAndTheMappingIsAsBefore) {
  UseLayout(GetParam().setxkbmap, GetParam().group);
  const std::string keymap = x_->Keymap();
  ASSERT_FALSE(keymap.empty());
  const std::string all = AllCharacters();
  // The whole text at once, as Turbo hands it over; then a sentence a
  // character at a time, as the typing does, with a paragraph break.
  std::vector<std::string> pieces{all + "\r\n"};
  const std::string sentence = cp1252::FromUtf8("Œuvre « à l’été » — 5 € … ÇA, ça@^`~").value();
  for (const char c : sentence) pieces.emplace_back(1, c);
  pieces.emplace_back("\r\n");
  std::string expected;
  for (const auto& piece : pieces) expected += AsTyped(piece);
  EXPECT_EQ(TypeIntoTerminal(pieces), expected);
  EXPECT_EQ(x_->Keymap(), keymap) << "a key lent to a character was not given back";
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11KeyboardLayouts,
                         ::testing::Values(Layout{"us", {"us"}, 0}, Layout{"fr", {"fr"}, 0},
                                           Layout{"bepo", {"fr", "bepo"}, 0}, Layout{"de", {"de"}, 0},
                                           Layout{"ch_fr", {"ch", "fr"}, 0}, Layout{"us_fr_first", {"us,fr"}, 0},
                                           Layout{"us_fr_second", {"us,fr"}, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A busy window reads its keys well after we sent them, and reads a key's
// symbols as they are when it does. Here the terminal is stopped while a
// sentence whose letters the layout lacks goes out through lent keys, then
// every character (more than there are keys to lend: keys are lent again),
// and the keys are given back at once, as at the end of the typing: each
// character still arrives as itself, none as a later one or as nothing.
TEST_F(X11Keyboard, AWindowThatReadsItsKeysLateStillGetsEachLentCharacter) {
  UseLayout({"us"}, 0);
  const std::string keymap = x_->Keymap();
  x_->Focus(terminal_->window());
  const std::size_t before = terminal_->Bytes().size();
  auto keys = desk_.KeysFor(terminal_->window());
  KeyboardTyping typing(*keys, terminal_->title());
  const std::string sentence =
      cp1252::FromUtf8("Œuvre « déjà vue » à l’été : ça s’écrit ÉÀÇ€…").value() + AllCharacters();
  ASSERT_EQ(kill(terminal_->pid(), SIGSTOP), 0);
  // Behind by most of the time a lent key is left for it.
  std::thread resume([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    kill(terminal_->pid(), SIGCONT);
  });
  EXPECT_EQ(typing.Type(sentence).outcome, KeyboardTyping::Outcome::Sent);
  keys->RestoreKeys();
  resume.join();
  EXPECT_EQ(terminal_->BytesWhen(before + AsTyped(sentence).size()).substr(before), AsTyped(sentence));
  EXPECT_EQ(x_->Keymap(), keymap);
}

// The rules above the keys with real windows: keys go only to the chosen
// window while it has the keyboard and the user holds no modifier.
TEST_F(X11Keyboard, KeysWaitWhileTheFocusIsElsewhereOrCtrlIsHeldAndNothingGoesElsewhere) {
  UseLayout({"fr"}, 0);
  CatTerminal other(*x_, *folder_ / "elsewhere", "Autre terminal");
  ASSERT_NE(other.window(), 0u);
  x_->Focus(terminal_->window());
  const std::size_t before = terminal_->Bytes().size();
  auto keys = desk_.KeysFor(terminal_->window());
  KeyboardTyping typing(*keys, terminal_->title());

  struct Case {
    const char* name;
    std::function<void()> elsewhere, back;
    const char* says;
  };
  const KeyCode ctrl = XKeysymToKeycode(x_->display(), XK_Control_L);
  const Case cases[] = {
      {"the user clicked another window", [&] { x_->Focus(other.window()); }, [&] { x_->Focus(terminal_->window()); },
       "En attente de la fenêtre « Terminal du test »"},
      {"the user holds Ctrl",
       [&] {
         XTestFakeKeyEvent(x_->display(), ctrl, True, CurrentTime);
         XSync(x_->display(), False);
       },
       [&] {
         XTestFakeKeyEvent(x_->display(), ctrl, False, CurrentTime);
         XSync(x_->display(), False);
       },
       "une touche Ctrl, Maj, Alt, AltGr ou Super est enfoncée"},
  };
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(typing.Type("a").outcome, KeyboardTyping::Outcome::Sent);
    expected += "a";
    c.elsewhere();
    const auto waiting = typing.Type("zq");
    EXPECT_EQ(waiting.outcome, KeyboardTyping::Outcome::Waiting);
    EXPECT_NE(waiting.why.find(c.says), std::string::npos) << waiting.why;
    c.back();
    EXPECT_EQ(typing.Type("zq").outcome, KeyboardTyping::Outcome::Sent);
    expected += "zq";
  }
  keys->RestoreKeys();
  EXPECT_EQ(terminal_->BytesWhen(before + expected.size()).substr(before), expected)
      << "each key once, none as a shortcut";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(other.Bytes(), "") << "nothing typed into the other window";
}

// The chosen window closed while the typing goes on is a lost document; the
// window that gets the keyboard afterwards receives nothing.
TEST_F(X11Keyboard, TheChosenWindowClosedMidTypingIsGoneAndNothingGoesElsewhere) {
  UseLayout({"us"}, 0);
  const std::string keymap = x_->Keymap();
  CatTerminal chosen(*x_, *folder_ / "chosen", "Terminal choisi");
  CatTerminal other(*x_, *folder_ / "elsewhere2", "Terminal voisin");
  ASSERT_NE(chosen.window(), 0u);
  ASSERT_NE(other.window(), 0u);
  x_->Focus(chosen.window());
  auto keys = desk_.KeysFor(chosen.window());
  KeyboardTyping typing(*keys, chosen.title());
  EXPECT_EQ(typing.Type(cp1252::FromUtf8("Œuvre ").value()).outcome, KeyboardTyping::Outcome::Sent);
  chosen.Close();
  ASSERT_TRUE(WaitUntil([&] { return keys->TargetGone(); }));
  x_->Focus(other.window());
  EXPECT_EQ(typing.Type("suite").outcome, KeyboardTyping::Outcome::Gone);
  keys.reset();  // the keys lent go back with it
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(other.Bytes(), "");
  EXPECT_EQ(x_->Keymap(), keymap);
}

// The picker: Escape cancels; a click on a window of this program is seen as ours.
TEST_F(X11Keyboard, ThePickerCancelledByEscapeChoosesNothingAndOurOwnWindowIsKnown) {
  std::atomic<bool> picking{true};
  WindowId picked = 1;
  std::thread pick([&] {
    picked = desk_.PickWindow([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return true;
    });
    picking = false;
  });
  // The picker holds the pointer once it is ready for the click (a probe
  // that gets the pointer lets it go at once), and the keyboard just after.
  ASSERT_TRUE(WaitUntil([&] {
    const Window root = DefaultRootWindow(x_->display());
    const int grabbed = XGrabPointer(x_->display(), root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                     None, CurrentTime);
    if (grabbed == GrabSuccess) XUngrabPointer(x_->display(), CurrentTime);
    XSync(x_->display(), False);
    return grabbed == AlreadyGrabbed;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const KeyCode escape = XKeysymToKeycode(x_->display(), XK_Escape);
  XTestFakeKeyEvent(x_->display(), escape, True, CurrentTime);
  XTestFakeKeyEvent(x_->display(), escape, False, CurrentTime);
  XSync(x_->display(), False);
  ASSERT_TRUE(WaitUntil([&] { return !picking.load(); }));
  pick.join();
  EXPECT_EQ(picked, 0u);

  // A window of this process (its pid on it, as Qt puts it) is never a target.
  const Window ours = XCreateSimpleWindow(x_->display(), DefaultRootWindow(x_->display()), 0, 0, 10, 10, 0, 0, 0);
  const long pid = getpid();
  XChangeProperty(x_->display(), ours, XInternAtom(x_->display(), "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XSync(x_->display(), False);
  EXPECT_TRUE(desk_.IsOurs(ours));
  EXPECT_FALSE(desk_.IsOurs(terminal_->window()));
  XDestroyWindow(x_->display(), ours);
  XSync(x_->display(), False);
}

}  // namespace
