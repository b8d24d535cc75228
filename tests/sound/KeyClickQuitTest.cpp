// The program typing with its key click into a real sound server (a null
// sink of the test's own), then ended each way a user or the system ends it:
// it must end with status 0, not crash on its way out.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/NullSink.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits up to `seconds` for `done`, ten times a second.
template <class Done>
bool WaitFor(double seconds, Done done) {
  for (int tenth = 0; tenth < seconds * 10; ++tenth) {
    if (done()) return true;
    ::usleep(100000);
  }
  return done();
}

// How the child ended, said as a test reads it.
std::string Ending(int status) {
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "?";
}

TEST(KeyClick, TheProgramEndsWellEachWayAfterClicksPlayed) {
  struct Case {
    const char* name;
    int signal;  // 0: its window closed
  };
  const Case cases[] = {{"close", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NullSink sink;
    ASSERT_TRUE(sink.ready()) << "no PulseAudio server (tools/install-deps installs it)";
    const TempFolder folder;
    fs::create_directory(folder / "home");
    fs::create_directory(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    const std::string command =
        "exec env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
        "QT_QPA_PLATFORM=offscreen PULSE_SERVER=" +
        sink.server() + " HOME=" + (folder / "home").string() + " XDG_RUNTIME_DIR=" + (folder / "run").string() +
        " LD_PRELOAD=" JARGONIX_TYPING_PROBE " JARGONIX_PROBE_REPORT=" + (folder / "report").string() +
        " JARGONIX_PROBE_CLOSE=" + (folder / "close").string() + " " JARGONIX_BINARY " --expressions " +
        (folder / "pipeau.ini").string() + " 2>" + (folder / "err").string();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Typing, its clicks playing into the sink; a moment more for a few.
    const bool playing =
        WaitFor(30, [&] { return Has(ReadBytes(folder / "report"), "typing") && !sink.SinkInputs().empty(); });
    EXPECT_TRUE(playing) << "no click reached the sink\n" << ReadBytes(folder / "err");
    ::usleep(300000);
    if (c.signal)
      ::kill(child, c.signal);
    else
      WriteBytes(folder / "close", "");
    int status = -1;
    if (!WaitFor(30, [&] { return ::waitpid(child, &status, WNOHANG) == child; })) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the program did not end";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Ending(status) << "\n" << ReadBytes(folder / "err");
    EXPECT_TRUE(sink.SinkInputs().empty()) << "its stream outlived it";
  }
}

}  // namespace
