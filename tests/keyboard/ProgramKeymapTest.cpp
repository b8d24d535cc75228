// The real program typing into a terminal with the keyboard host while keys
// are lent (characters the layout lacks), then ended each way a user or the
// system ends it: the keyboard's mapping must be exactly as before.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/keyboard/XSession.h"
#include "tests/support/Processes.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using xsession::CatTerminal;
using xsession::Xvfb;

TEST(TheProgramEnded, GivesTheKeyMappingBackEachWay) {
  if (!Installed("Xvfb") || !Installed("xterm") || !Installed("xkbcomp")) GTEST_SKIP() << "Xvfb or xterm missing";
  struct Case {
    const char* name;
    int signal;  // 0: its window closed
  };
  for (const Case& c : {Case{"close", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.name);
    const Xvfb x;
    ASSERT_TRUE(x.display()) << "Xvfb did not start";
    const TempFolder folder;
    const CatTerminal terminal(x, folder / "typed", "Terminal du test");
    ASSERT_NE(terminal.window(), 0u) << "the terminal did not show";
    const std::string before = x.Keymap();
    ASSERT_FALSE(before.empty());
    std::filesystem::create_directory(folder / "home");
    std::filesystem::create_directory(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // A session bus and a sound server that are not there: without one named,
    // the bus library would start one for the X display, which outlives the
    // test, and the sound library, with no runtime folder, would make one of
    // its own in /tmp, left behind.
    const std::string command =
        "exec env -u WAYLAND_DISPLAY " + x.Env() +
        " DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string() +
        " XDG_RUNTIME_DIR=" + (folder / "run").string() + " PULSE_SERVER=unix:" + (folder / "no-sound").string() +
        " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" QT_QPA_PLATFORM=xcb HOME=" +
        (folder / "home").string() +
        " LD_PRELOAD=" JARGONIX_TYPING_PROBE " JARGONIX_PROBE_REPORT=" + (folder / "report").string() +
        " JARGONIX_PROBE_CLOSE=" + (folder / "close").string() + " " JARGONIX_BINARY " --host keyboard --window " +
        std::to_string(terminal.window()) + " --expressions " + (folder / "pipeau.ini").string() + " 2>" +
        (folder / "err").string();
    const pid_t program = fork();
    ASSERT_NE(program, -1);
    if (program == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Typing into the terminal (given the focus back from our windows as
    // they show), until a key is lent.
    const bool lent = WaitUntil(
        [&] {
          x.Focus(terminal.window());
          std::this_thread::sleep_for(100ms);
          return !terminal.Bytes().empty() && x.Keymap() != before;
        },
        60s);
    EXPECT_TRUE(lent) << "typed: " << terminal.Bytes() << "\n" << ReadBytes(folder / "err");
    if (c.signal)
      ::kill(program, c.signal);
    else
      WriteBytes(folder / "close", "");
    int status = -1;
    if (!WaitUntil([&] { return ::waitpid(program, &status, WNOHANG) == program; }, 30s)) {
      ::kill(program, SIGKILL);
      ::waitpid(program, &status, 0);
      ADD_FAILURE() << "the program did not end";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadBytes(folder / "err");
    EXPECT_EQ(x.Keymap(), before) << "a key is left as the program lent it";
  }
}

}  // namespace
