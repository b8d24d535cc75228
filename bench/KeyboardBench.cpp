// The keyboard host against `xdotool type --delay 10`, side by side on a
// private X server, into the same terminal running `cat`, on the layouts
// French speakers use: characters a second, processor time per 1,000
// characters (of the typing process), and characters wrong or missing in
// what arrived. Run: keyboard_bench [sentences] (default 40).

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "generator/Cp1252.h"
#include "tests/keyboard/XSession.h"
#include "tests/support/TempFolder.h"
#include "word/hosts/keyboard/KeyboardTyping.h"
#include "word/hosts/keyboard/X11Desk.h"

namespace {

using Clock = std::chrono::steady_clock;

// User plus system processor time for `who`, in seconds. Callers take the difference of two
// readings around the work.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Characters of `expected` not arriving as they are in `got` (by code point,
// position for position, plus what is missing at the end).
std::size_t Errors(const std::string& expected, const std::string& got) {
  // Cuts UTF-8 into one string per code point, sized by the lead byte. substr stops at the end, so
  // a cut-off last sequence gives a shorter piece instead of throwing.
  const auto split = [](const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      out.push_back(utf8.substr(i, n));
      i += n;
    }
    return out;
  };
  const auto a = split(expected), b = split(got);
  // The length difference counts as missing or extra characters, and each differing position in
  // the common part adds one. For example, expected "abc" against got "axcd" gives 1 + 1 = 2.
  std::size_t errors = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) errors += a[i] != b[i];
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  // A missing argument gives 40 sentences; a non-numeric one gives 0 through atoi.
  const int sentences = argc > 1 ? std::atoi(argv[1]) : 40;
  if (!Installed("Xvfb") || !Installed("xterm") || !Installed("xdotool")) {
    std::fprintf(stderr, "keyboard_bench needs Xvfb, xterm and xdotool\n");
    return 1;
  }
  const std::string binary = JARGONIX_BINARY;
  // The program's own Turbo text: sentences with paragraph breaks, UTF-8.
  std::string utf8 = Output(binary + " --seed 7 --print " + std::to_string(sentences));
  // The UTF-8 output is turned into Windows-1252, with each line feed becoming CR LF; a character
  // with no Windows-1252 form becomes "?".
  std::string text;  // Windows-1252, breaks as CR LF
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\n')
      text += "\r\n";
    else {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      // The sequence length is read from the lead byte, and the loop's own ++i adds the last step
      // of i += n - 1.
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      text += cp1252::FromUtf8(utf8.substr(i, n)).value_or("?");
      i += n - 1;
    }
  }
  // This is what cat should echo back: the typed text in UTF-8 again, with CR dropped and LF kept,
  // so a "?" put in above is expected as "?".
  std::string expected;
  for (const char c : text)
    if (c != '\r') expected += c == '\n' ? std::string("\n") : cp1252::ToUtf8(std::string(1, c));
  // Each Windows-1252 byte is one character and each CR LF break counts once, through its CR.
  std::size_t characters = 0;
  for (const char c : text) characters += c != '\n';

  const xsession::Xvfb x;
  // An empty display name means the private X server did not come up.
  if (x.name().empty()) return 1;
  const TempFolder folder;
  std::printf("%-10s %-8s %10s %16s %8s\n", "layout", "typist", "chars/s", "CPU ms/1000 chars", "errors");
  const std::vector<std::vector<std::string>> layouts{{"us"}, {"fr"}, {"fr", "bepo"}, {"de"}, {"ch", "fr"}};
  for (const auto& layout : layouts) {
    std::vector<std::string> setxkbmap{"setxkbmap", "-display", x.name()};
    setxkbmap.insert(setxkbmap.end(), layout.begin(), layout.end());
    xsession::RunToEnd(setxkbmap);
    // The display name takes the variant in brackets, so {"fr", "bepo"} becomes "fr(bepo)".
    std::string name = layout[0] + (layout.size() > 1 ? "(" + layout[1] + ")" : "");
    {
      const xsession::CatTerminal terminal(x, folder / ("ours-" + name), "Banc " + name);
      x.Focus(terminal.window());
      setenv("DISPLAY", x.name().c_str(), 1);
      X11Desk desk;
      std::string why;
      if (!desk.Open(why)) return 1;
      auto keys = desk.KeysFor(terminal.window());
      KeyboardTyping typing(*keys, terminal.title());
      // This host types from this process, so its processor time is RUSAGE_SELF; xdotool's further
      // down is RUSAGE_CHILDREN.
      const double cpu = CpuSeconds(RUSAGE_SELF);
      const auto start = Clock::now();
      // A sentence at a time, as Turbo hands them over.
      std::size_t from = 0;
      // Each piece ends just after a ". " and keeps it; the last piece is whatever follows the
      // final separator.
      while (from < text.size()) {
        const std::size_t end = text.find(". ", from);
        const std::size_t next = end == std::string::npos ? text.size() : end + 2;
        typing.Type(std::string_view(text).substr(from, next - from));
        from = next;
      }
      // Restoring the keys falls inside the timed span.
      keys->RestoreKeys();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const double used = CpuSeconds(RUSAGE_SELF) - cpu;
      // The output is read after timing stops, waiting up to 20 s for the expected byte count.
      const std::string got = terminal.BytesWhen(expected.size(), std::chrono::seconds(20));
      // The processor column is ms per 1,000 characters: 0.5 s over 2,000 characters gives 500 / 2
      // = 250.
      std::printf("%-10s %-8s %10.0f %16.1f %8zu\n", name.c_str(), "jargonix", characters / seconds,
                  used * 1000 / (characters / 1000.0), Errors(expected, got));
    }
    {
      const xsession::CatTerminal terminal(x, folder / ("xdotool-" + name), "Xdotool " + name);
      x.Focus(terminal.window());
      const std::string file = (folder / "text").string();
      // xdotool is given the UTF-8 text with LF breaks, the form the terminal should show.
      WriteBytes(folder / "text", expected);
      const double cpu = CpuSeconds(RUSAGE_CHILDREN);
      const auto start = Clock::now();
      xsession::RunToEnd({"xdotool", "type", "--delay", "10", "--file", file}, {x.Env()});
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      const double used = CpuSeconds(RUSAGE_CHILDREN) - cpu;
      const std::string got = terminal.BytesWhen(expected.size(), std::chrono::seconds(20));
      std::printf("%-10s %-8s %10.0f %16.1f %8zu\n", name.c_str(), "xdotool", characters / seconds,
                  used * 1000 / (characters / 1000.0), Errors(expected, got));
    }
    // Each layout's rows are flushed as soon as they are printed, before the next layout starts.
    std::fflush(stdout);
  }
  return 0;
}
