// The keyboard host typing into a real LibreOffice Writer window at the
// program's fastest speed and in Turbo, read back over UNO and judged
// sentence by sentence: a word processor that handles each key (layout,
// redraw), reads lent keys' symbols lazily and takes a key released and
// pressed again at once for its autorepeat must still get every character,
// on the layouts where the text needs lent keys (us) and where it needs
// levels and keys of its own (fr, fr(bepo), de).
// bench/keyboard_writer_bench types thousands of sentences the same way.

#include <gtest/gtest.h>

#include "tests/keyboard/WriterOnX.h"

namespace {

TEST(KeyboardIntoWriter, EverySentenceTypedAtTheFastestSpeedComesBackAsTyped) {
  if (!Installed("Xvfb") || !Installed("setxkbmap")) GTEST_SKIP() << "Xvfb or setxkbmap is not installed";
  const xsession::Xvfb x;
  ASSERT_TRUE(x.display()) << "Xvfb did not start";
  writer_on_x::Writer writer(x);
  ASSERT_EQ(writer.error(), "");
  setenv("DISPLAY", x.name().c_str(), 1);
  X11Desk desk;
  std::string why;
  ASSERT_TRUE(desk.Open(why)) << why;
  unsetenv("DISPLAY");

  struct Layout {
    const char* name;
    std::vector<std::string> setxkbmap;
  };
  const Layout layouts[] = {{"us", {"us"}}, {"fr", {"fr"}}, {"fr(bepo)", {"fr", "bepo"}}, {"de", {"de"}}};
  std::uint64_t seed = 1;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::vector<std::string> setxkbmap{"setxkbmap", "-display", x.name()};
    setxkbmap.insert(setxkbmap.end(), layout.setxkbmap.begin(), layout.setxkbmap.end());
    ASSERT_EQ(xsession::RunToEnd(setxkbmap), 0);
    const std::string keymap = x.Keymap();
    const Window window = writer.NewDocument();
    ASSERT_NE(window, None) << "the Writer window did not show";
    x.Focus(window);
    // A character at each tick, then whole sentences as Turbo hands them
    // over: doubled letters then go out back to back.
    const auto sentences = writer_on_x::Sentences(seed++, 8);
    auto keys = desk.KeysFor(window);
    KeyboardTyping typing(*keys, "Writer");
    const std::vector<std::string> ticked(sentences.begin(), sentences.begin() + 3),
        turbo(sentences.begin() + 3, sentences.end());
    EXPECT_FALSE(writer_on_x::TypeAtFastestSpeed(typing, ticked).waited) << "the focus left Writer's window";
    EXPECT_FALSE(writer_on_x::TypeAtFastestSpeed(typing, turbo, /*turbo=*/true).waited);
    keys->RestoreKeys();
    for (const auto& wrong :
         writer_on_x::Judge(sentences, writer_on_x::ParagraphsOnceSettled(writer, sentences.size() + 1)))
      ADD_FAILURE() << "sentence " << wrong.sentence << "\n  typed: " << cp1252::ToUtf8(wrong.typed)
                    << "\n  got:   " << cp1252::ToUtf8(wrong.got);
    EXPECT_EQ(x.Keymap(), keymap) << "a key lent to a character was not given back";
  }
}

}  // namespace
