// The program started as a user starts it, with a probe preloaded that
// answers its message boxes and ends it at its first painted window (see
// tests/support/StartProbe.cpp): what each host's start loads, and what it
// says when it cannot.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Start {
  int status;
  std::string report;  // the probe's: boxes shown, libraries mapped
  std::string err;
};

// The shell command that runs `program` offscreen with the home and the
// lists of `folder`, the probe preloaded.
std::string ProgramCommand(const TempFolder& folder, const fs::path& program, const std::string& args,
                           const std::string& env) {
  fs::create_directory(folder / "home");
  // A sanitizer build's runtime then does not come first: it is told to let that be.
  return "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" "
         "QT_QPA_PLATFORM=offscreen HOME=" +
         (folder / "home").string() +
         " LD_PRELOAD=" JARGONIX_START_PROBE " JARGONIX_PROBE_REPORT=" + (folder / "report").string() + " " + env +
         " " + program.string() + " --expressions " + (folder / "pipeau.ini").string() + " " + args + " 2>" +
         (folder / "err").string();
}

// Runs `program` offscreen with a fresh home and lists of its own.
Start RunProgram(const fs::path& program, const std::string& args, const std::string& env = {}) {
  const TempFolder folder;
  const int status = std::system(ProgramCommand(folder, program, args, env).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadBytes(folder / "report"),
          ReadBytes(folder / "err")};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Nor, before its first paint, the keyboard host's Wayland library or an
// image format plugin (the style's PNG pictures: ui/PngByName.cpp).
TEST(ProgramStart, TheBuiltinHostLoadsNeitherTheOfficeNorTheSound) {
  const Start start = RunProgram(JARGONIX_BINARY, "");
  EXPECT_EQ(start.status, 0) << start.err;
  EXPECT_TRUE(Has(start.report, "mapped: libjargonix-gui.so")) << start.report;
  for (const char* library : {"libjargonix-writer.so", "libuno_", "libjargonix-sound.so", "libQt6Multimedia",
                              "libjargonix-keyboard.so", "libwayland-client", "imageformats/"})
    EXPECT_FALSE(Has(start.report, library)) << library << " is mapped:\n" << start.report;
}

// The system ending the program (SIGTERM), Ctrl+C in its terminal (SIGINT),
// its terminal closing (SIGHUP): it quits as at the end of a session, asking
// nothing, and ends with a status of its own, not killed half way; also
// while the start waits on a box (lists that cannot be read).
TEST(ProgramStart, ASignalToEndItIsAQuit) {
  struct Case {
    const char* name;
    int signal;
    bool unreadableLists;  // the start then warns in a box, and waits
    const char* waitFor;   // in the probe's report, before the signal
  };
  const Case cases[] = {
      {"SIGTERM, window up", SIGTERM, false, "painted"},
      {"SIGINT, window up", SIGINT, false, "painted"},
      {"SIGHUP, window up", SIGHUP, false, "painted"},
      {"SIGTERM, the start's box up", SIGTERM, true, "box: "},
  };
  for (const Case& c : cases) {
    const TempFolder folder;
    if (c.unreadableLists) fs::create_directory(folder / "pipeau.ini");
    const std::string command = "exec " + ProgramCommand(folder, JARGONIX_BINARY, "", "JARGONIX_PROBE_STAY=1");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Up to 30 s for the window or the box, then as long for the end.
    for (int tenth = 0; tenth < 300 && !Has(ReadBytes(folder / "report"), c.waitFor); ++tenth) ::usleep(100000);
    ::kill(child, c.signal);
    int status = -1;
    for (int tenth = 0; tenth < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++tenth) ::usleep(100000);
    if (status == -1) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << c.name << ": the program did not end";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << c.name << ": " << (WIFSIGNALED(status) ? "killed by signal " : "status ")
        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
        << ReadBytes(folder / "err");
    const std::string report = ReadBytes(folder / "report");
    EXPECT_EQ(Has(report, "box:"), c.unreadableLists) << c.name << ": " << report;
    EXPECT_EQ(Has(report, "painted"), !c.unreadableLists) << c.name << ": " << report;
  }
}

#ifdef JARGONIX_WRITER_MODULE
// A copy of the program whose Writer module is missing, cannot be loaded, or
// is there (with an office that is not: its own message proves it loaded).
TEST(ProgramStart, TheWriterHostSaysWhyItCannotStartAndEndsWithAnError) {
  struct Case {
    const char* name;
    const char* module;  // what the copy holds as the Writer module: nothing, garbage, the real one
    const char* env;
    const char* says;
    const char* advice;  // the Debian package to install
  };
  const Case cases[] = {
      {"missing", nullptr, "", "Le module LibreOffice Writer de Word Jargonix est introuvable (",
       ") : installez le paquet Debian word-jargonix-writer.\n"},
      {"not a module", "garbage", "", "Le module LibreOffice Writer de Word Jargonix n'a pas pu être chargé (",
       ") : installez le paquet Debian libreoffice-writer.\n"},
      {"without an office", JARGONIX_WRITER_MODULE, "JARGONIX_OFFICE_DIR=/nonexistent",
       "LibreOffice n'est pas installé (/nonexistent/soffice.bin est introuvable)",
       " : installez le paquet Debian libreoffice-writer.\n"},
  };
  for (const Case& c : cases) {
    const TempFolder copy;
    for (const char* file : {JARGONIX_BINARY, JARGONIX_WINDOW_MODULE})
      fs::copy_file(file, copy / fs::path(file).filename().string());
    const fs::path module = copy / "libjargonix-writer.so";
    if (c.module && std::string(c.module) == "garbage")
      WriteBytes(module, "not a module");
    else if (c.module)
      fs::copy_file(c.module, module);

    const Start start = RunProgram(copy / "word-jargonix", "--host writer", c.env);
    EXPECT_EQ(start.status, 1) << c.name << ": " << start.err;
    EXPECT_TRUE(Has(start.err, std::string("word-jargonix: ") + c.says)) << c.name << ": " << start.err;
    EXPECT_TRUE(Has(start.err, c.advice)) << c.name << ": " << start.err;
    EXPECT_TRUE(Has(start.report, "box: MS Word n'a pas répondu aux sollicitations du jargonix\n\n")) << c.name;
    EXPECT_TRUE(Has(start.report, c.says)) << c.name << ": " << start.report;
  }
}
#endif

}  // namespace
