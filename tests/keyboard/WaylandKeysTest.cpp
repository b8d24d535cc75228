// The keyboard host's keys on a real Wayland compositor (sway, headless),
// into a real terminal (foot running cat): every character the lists can
// hold, on the layouts French speakers use, read back byte for byte; the
// keys held back while one of our windows has the keyboard; and what the
// user reads where no compositor answers.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <set>

#include "base/KeyboardModule.h"
#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "loader/ModuleLoader.h"
#include "tests/keyboard/SwaySession.h"
#include "tests/support/TempFolder.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/KeyboardTyping.h"
#include "word/hosts/keyboard/KeyboardWatch.h"
#include "word/hosts/keyboard/OwnKeymap.h"
#include "word/hosts/keyboard/WaylandDesk.h"
#include "word/hosts/keyboard/WaylandSession.h"

namespace {

// Every character of the built-in lists, and every printable character of
// Windows-1252, once each.
std::string AllCharacters() {
  std::set<unsigned char> bytes;
  for (const auto& list : DefaultLists())
    for (const auto& expression : list)
      for (const char c : expression) bytes.insert(static_cast<unsigned char>(c));
  for (int c = 0x20; c <= 0xFF; ++c)
    if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
      bytes.insert(static_cast<unsigned char>(c));
  return std::string(bytes.begin(), bytes.end());
}

// The text in lines short enough for the terminal's line editing, each
// ending with a paragraph break, and what cat writes for it (UTF-8, a
// break as a line feed).
struct Lines {
  std::string typed;
  std::string expected;
};
Lines InLines(const std::string& text) {
  Lines lines;
  for (std::size_t i = 0; i < text.size(); i += 60) {
    const std::string line = text.substr(i, 60);
    lines.typed += line + "\r\n";
    lines.expected += cp1252::ToUtf8(line) + "\n";
  }
  return lines;
}

class FocusWatch final : public KeyboardWatch {
 public:
  bool Waiting(const std::string&, std::chrono::milliseconds) override { return true; }
  void After(std::chrono::milliseconds, std::function<void()>) override {}
  bool OursHasFocus() override { return oursHasFocus; }
  bool oursHasFocus = false;
};

TEST(OwnKeymap, TypesEveryPrintableCharacterOfWindows1252AloneOnItsKey) {
  const OwnKeymap keymap;
  ASSERT_FALSE(keymap.text().empty());
  // Read back as a window reads it: the text the compositor hands over.
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
  xkb_keymap* read = xkb_keymap_new_from_string(context, keymap.text().c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS);
  ASSERT_NE(read, nullptr) << "the mapping needs files that a window's xkbcommon may not have";
  xkb_state* state = xkb_state_new(read);
  std::set<std::uint32_t> used;
  for (const unsigned char byte : AllCharacters()) {
    const char32_t c = cp1252::ToUnicode(byte);
    const auto key = keymap.KeyFor(c);
    ASSERT_TRUE(key) << "no key for U+" << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_EQ(xkb_state_key_get_utf32(state, *key + 8), c) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(used.insert(*key).second) << "two characters on one key";
    // XWayland's X clients read keycodes up to 255.
    EXPECT_LE(*key + 8, 255u);
  }
  EXPECT_EQ(xkb_state_key_get_one_sym(state, keymap.ReturnKey() + 8), static_cast<xkb_keysym_t>(XKB_KEY_Return));
  xkb_state_unref(state);
  xkb_keymap_unref(read);
  xkb_context_unref(context);
}

TEST(WaylandSession, WithoutACompositorSaysWhatWorksInstead) {
  TempFolder folder;
  const char* had = std::getenv("WAYLAND_DISPLAY");
  const std::string before = had ? had : "";
  setenv("WAYLAND_DISPLAY", (folder / "nobody-here").c_str(), 1);
  std::string why;
  EXPECT_EQ(WaylandSession::Connect(why), nullptr);
  EXPECT_NE(why.find("n'a pas pu être joint"), std::string::npos) << why;
  EXPECT_NE(why.find("LibreOffice Writer"), std::string::npos) << why;
  WaylandDesk desk(nullptr);
  std::string deskWhy;
  EXPECT_FALSE(desk.Open(deskWhy));
  EXPECT_EQ(deskWhy, why);
  if (had)
    setenv("WAYLAND_DISPLAY", before.c_str(), 1);
  else
    unsetenv("WAYLAND_DISPLAY");
}

// One compositor and one terminal for the suite: each case sets its layout
// and reads what it added.
class Sway : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Installed("sway") || !Installed("foot") || !Installed("swaymsg")) return;
    folder_ = new TempFolder;
    session_ = new sway::Session(folder_->path());
    if (!session_->ready()) return;
    typed_ = *folder_ / "typed";
    terminalReady_ = session_->StartTerminal(typed_);
    setenv("WAYLAND_DISPLAY", (session_->runtime() / session_->display()).c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("WAYLAND_DISPLAY");
    delete session_;
    delete folder_;
    session_ = nullptr;
    folder_ = nullptr;
  }
  void SetUp() override {
    if (!session_) GTEST_SKIP() << "sway, foot or swaymsg is not installed";
    ASSERT_TRUE(session_->ready()) << "sway did not start";
    ASSERT_TRUE(terminalReady_) << "the terminal did not show";
  }

  std::unique_ptr<KeyboardBackend> Keys(WaylandDesk& desk) {
    std::string why;
    if (!desk.Open(why)) ADD_FAILURE() << why;
    return desk.KeysFor(desk.PickWindow([] { return true; }));
  }

  // Types `text` and waits until the terminal wrote `expected` after what
  // it held before; what it wrote.
  static std::string TypedInto(KeyboardTyping& typing, const Lines& lines) {
    const std::size_t before = ReadBytes(typed_).size();
    EXPECT_EQ(typing.Type(lines.typed).outcome, KeyboardTyping::Outcome::Sent);
    WaitUntil([&] { return ReadBytes(typed_).size() >= before + lines.expected.size(); });
    // Anything more (a key repeating) would come soon after.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return ReadBytes(typed_).substr(before);
  }

  static inline TempFolder* folder_ = nullptr;
  static inline sway::Session* session_ = nullptr;
  static inline std::filesystem::path typed_;
  static inline bool terminalReady_ = false;
};

// The menu greys the host with the module's answer (ui/KeyboardHostLoader):
// a compositor with the virtual keyboard is a way in, without any portal.
TEST_F(Sway, TheModuleOffersTheHostWhereTheCompositorHasTheVirtualKeyboard) {
  std::string why;
  const auto registerHost =
      LoadModuleFunction<RegisterKeyboardHostFunction>(JARGONIX_KEYBOARD_MODULE, kRegisterKeyboardHostFunction, why);
  ASSERT_TRUE(registerHost) << why;
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (*folder_ / "no-bus").string()).c_str(), 1);
  HostRegistry registry;
  registerHost(&registry, nullptr, 0, folder_->path().c_str());
  EXPECT_EQ(registry.WhyUnavailable("keyboard"), "");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(Sway, EveryCharacterArrivesOnEveryLayout) {
  const Lines all = InLines(AllCharacters());
  struct Layout {
    const char* layout;
    const char* variant;
  };
  for (const Layout& layout :
       {Layout{"us", ""}, Layout{"fr", ""}, Layout{"fr", "bepo"}, Layout{"de", ""}, Layout{"ch", "fr"}}) {
    SCOPED_TRACE(std::string(layout.layout) + "(" + layout.variant + ")");
    ASSERT_TRUE(session_->SetLayout(layout.layout, layout.variant));
    FocusWatch watch;
    WaylandDesk desk(&watch);
    const auto keys = Keys(desk);
    ASSERT_TRUE(keys);
    KeyboardTyping typing(*keys, "foot");
    EXPECT_EQ(TypedInto(typing, all), all.expected);
  }
}

TEST_F(Sway, TheLayoutChangedWhileTypingChangesNothing) {
  FocusWatch watch;
  WaylandDesk desk(&watch);
  const auto keys = Keys(desk);
  ASSERT_TRUE(keys);
  KeyboardTyping typing(*keys, "foot");
  const Lines some = InLines(*cp1252::FromUtf8("Aujourd'hui, l'œuvre « déjà » coûte 5 € — ça ira !"));
  ASSERT_TRUE(session_->SetLayout("us", ""));
  EXPECT_EQ(TypedInto(typing, some), some.expected);
  // Sway gives its layout to our keyboard too: ours comes back within a
  // refresh of the mapping.
  ASSERT_TRUE(session_->SetLayout("fr", "bepo"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(TypedInto(typing, some), some.expected);
}

TEST_F(Sway, NothingGoesOutWhileOneOfOurWindowsHasTheKeyboard) {
  FocusWatch watch;
  WaylandDesk desk(&watch);
  const auto keys = Keys(desk);
  ASSERT_TRUE(keys);
  KeyboardTyping typing(*keys, "foot");
  const std::size_t before = ReadBytes(typed_).size();
  watch.oursHasFocus = true;
  const KeyboardTyping::Result held = typing.Type("perdu\r\n");
  EXPECT_EQ(held.outcome, KeyboardTyping::Outcome::Waiting);
  EXPECT_NE(held.why.find("Word Jargonix a le clavier"), std::string::npos) << held.why;
  watch.oursHasFocus = false;
  const Lines after = InLines("repris");
  EXPECT_EQ(TypedInto(typing, after), after.expected);
  EXPECT_EQ(ReadBytes(typed_).size(), before + after.expected.size());
}

// The host as the main window drives it: Play shows the countdown second by
// second, then types into the window that has the keyboard.
TEST_F(Sway, PlayCountsDownThenTypesIntoTheWindowThatHasTheKeyboard) {
  struct NoticeWatch final : KeyboardWatch {
    std::vector<std::string> shown;
    bool Waiting(const std::string& notice, std::chrono::milliseconds slice) override {
      if (shown.empty() || shown.back() != notice) shown.push_back(notice);
      std::this_thread::sleep_for(slice);
      return true;
    }
    void After(std::chrono::milliseconds, std::function<void()>) override {}
  } watch;
  HostRegistry registry;
  RegisterKeyboardHost(
      registry, [&watch] { return std::make_unique<WaylandDesk>(&watch); }, &watch, 0);
  ASSERT_TRUE(registry.Choose("keyboard"));
  MsWord word(registry);
  ASSERT_TRUE(word.StartWord());
  EXPECT_EQ(word.NewDocument(), "Fen\xEAtre active");
  EXPECT_EQ(watch.shown, (std::vector<std::string>{"Cliquez dans la fenêtre où taper — début dans 3 s",
                                                   "Cliquez dans la fenêtre où taper — début dans 2 s",
                                                   "Cliquez dans la fenêtre où taper — début dans 1 s"}));
  const std::size_t before = ReadBytes(typed_).size();
  EXPECT_EQ(word.InsertSentence("Bonjour. "), 1);
  word.InsertParagraph();
  const std::string expected = "Bonjour. \n";
  WaitUntil([&] { return ReadBytes(typed_).size() >= before + expected.size(); });
  EXPECT_EQ(ReadBytes(typed_).substr(before), expected);
  word.QuitWord();
}

// Stopped during the countdown (the program ends): no window.
TEST_F(Sway, AnEndDuringTheCountdownChoosesNoWindow) {
  WaylandDesk desk(nullptr);
  std::string why;
  ASSERT_TRUE(desk.Open(why)) << why;
  EXPECT_EQ(desk.PickWindow([] { return false; }), 0u);
}

}  // namespace
