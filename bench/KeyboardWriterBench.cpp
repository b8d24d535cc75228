// The keyboard host typing into a real LibreOffice Writer window at the
// program's fastest speed (a character every 10 ms), on a private X server,
// sentence by sentence (each its own paragraph), read back over UNO and
// judged sentence by sentence, on the layouts French speakers use.
// Run: keyboard_writer_bench [sentences per layout] [seed] [turbo] (default
// 100, 1; "turbo": each sentence handed over whole, as Turbo does).
// Each sentence that did not come back as typed is written to stderr.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/keyboard/WriterOnX.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool turbo = argc > 3 && std::string(argv[3]) == "turbo";
  if (!Installed("Xvfb") || !Installed("setxkbmap")) {
    std::fprintf(stderr, "keyboard_writer_bench needs Xvfb and setxkbmap\n");
    return 1;
  }
  const xsession::Xvfb x;
  if (!x.display()) return 1;
  std::fprintf(stderr, "X server %s\n", x.name().c_str());  // to look at it meanwhile
  writer_on_x::Writer writer(x);
  if (!writer.error().empty()) {
    std::fprintf(stderr, "LibreOffice: %s\n", writer.error().c_str());
    return 1;
  }
  setenv("DISPLAY", x.name().c_str(), 1);
  X11Desk desk;
  std::string why;
  if (!desk.Open(why)) return 1;
  std::printf("%-14s %10s %8s %10s %8s\n", "layout", "sentences", "wrong", "characters", "chars/s");
  struct Layout {
    const char* name;
    std::vector<std::string> setxkbmap;
    int group;
  };
  const Layout layouts[] = {{"us", {"us"}, 0},
                            {"fr", {"fr"}, 0},
                            {"fr(bepo)", {"fr", "bepo"}, 0},
                            {"de", {"de"}, 0},
                            {"ch(fr)", {"ch", "fr"}, 0},
                            {"us,fr group 1", {"us,fr"}, 0},
                            {"us,fr group 2", {"us,fr"}, 1}};
  std::size_t allSentences = 0, allWrong = 0;
  std::uint64_t layoutSeed = seed;
  for (const Layout& layout : layouts) {
    std::vector<std::string> setxkbmap{"setxkbmap", "-display", x.name()};
    setxkbmap.insert(setxkbmap.end(), layout.setxkbmap.begin(), layout.setxkbmap.end());
    xsession::RunToEnd(setxkbmap);
    XkbLockGroup(x.display(), XkbUseCoreKbd, static_cast<unsigned>(layout.group));
    XSync(x.display(), False);
    const Window window = writer.NewDocument();
    if (window == None) {
      std::fprintf(stderr, "%s: the Writer window did not show\n", layout.name);
      return 1;
    }
    x.Focus(window);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // Writer takes the focus it was given
    const auto sentences = writer_on_x::Sentences(layoutSeed++, count);
    auto keys = desk.KeysFor(window);
    KeyboardTyping typing(*keys, "Writer");
    const writer_on_x::Typed typed = writer_on_x::TypeAtFastestSpeed(typing, sentences, turbo);
    keys->RestoreKeys();
    const auto wrong = writer_on_x::Judge(sentences, writer_on_x::ParagraphsOnceSettled(writer, sentences.size() + 1));
    for (const auto& w : wrong)
      std::fprintf(stderr, "%s, sentence %zu:\n  typed: %s\n  got:   %s\n", layout.name, w.sentence,
                   cp1252::ToUtf8(w.typed).c_str(), cp1252::ToUtf8(w.got).c_str());
    if (typed.waited) std::fprintf(stderr, "%s: the host waited (focus or modifier)\n", layout.name);
    std::printf("%-14s %10zu %8zu %10zu %8.0f\n", layout.name, sentences.size(), wrong.size(), typed.characters,
                static_cast<double>(typed.characters) / typed.seconds);
    std::fflush(stdout);
    allSentences += sentences.size();
    allWrong += wrong.size();
  }
  std::printf("%-14s %10zu %8zu\n", "all", allSentences, allWrong);
  return allWrong == 0 ? 0 : 2;
}
