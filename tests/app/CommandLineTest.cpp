#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

using Action = CommandLine::Action;

struct ArgsCase {
  std::vector<std::string> args;
  Action action;
};

TEST(CommandLine, ParsesWhatTheUserTyped) {
  const ArgsCase cases[] = {
      {{}, Action::Gui},
      {{"--print", "5"}, Action::Print},
      {{"--print=10000000"}, Action::Print},
      {{"--print", "3", "--seed", "-7", "--expressions", "x.ini"}, Action::Print},
      {{"--help"}, Action::Help},
      {{"-h"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"--host", "builtin"}, Action::Gui},
      {{"--print", "0"}, Action::Error},
      {{"--print", "10000001"}, Action::Error},
      {{"--print", "-1"}, Action::Error},
      {{"--print", "2.5"}, Action::Error},
      {{"--print", "12abc"}, Action::Error},
      {{"--print", ""}, Action::Error},
      {{"--print"}, Action::Error},
      {{"--seed", "x", "--print", "1"}, Action::Error},
      {{"--frobnicate"}, Action::Error},
      {{"surplus"}, Action::Error},
      {{"--expressions", ""}, Action::Error},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"word-jargonix"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, c.action) << testing::PrintToString(c.args) << ": " << parsed.error;
    EXPECT_EQ(parsed.error.empty(), c.action != Action::Error) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, KeepsTheValues) {
  const CommandLine parsed =
      ParseCommandLine({"word-jargonix", "--print", "42", "--seed", "-7", "--expressions", "/tmp/x.ini"});
  EXPECT_EQ(parsed.printCount, 42);
  EXPECT_EQ(parsed.seed, static_cast<std::uint64_t>(-7));
  EXPECT_EQ(parsed.expressions, "/tmp/x.ini");
}

// The program itself: bad arguments give one line on standard error, status
// 2 and nothing on standard output.
struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::string& args) {
  const std::string errFile = testing::TempDir() + "jargonix-stderr.txt";
  // No display for the program, whatever the test runs under.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(JARGONIX_BINARY) +
                              " " + args + " 2>" + errFile;
  std::FILE* pipe = popen(command.c_str(), "r");
  ProgramRun run{};
  std::array<char, 4096> chunk{};
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), got);
  run.status = WEXITSTATUS(pclose(pipe));
  std::FILE* err = std::fopen(errFile.c_str(), "r");
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), err)) run.err.append(chunk.data(), got);
  std::fclose(err);
  return run;
}

TEST(Program, RejectsBadArgumentsWithStatusTwo) {
  for (const char* args : {"--print abc", "--print", "--print 1 --bogus", "--print 0", "--print 1 --seed"}) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
  }
}

TEST(Program, WithoutADisplaySaysSoInOneLine) {
  const ProgramRun run = RunProgram("");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(Program, AFullOutputIsAnErrorNotASuccess) {
  const std::string ini = testing::TempDir() + "jargonix-full-output.ini";
  const ProgramRun run = RunProgram("--print 1000 --expressions " + ini + " >/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write the text"), std::string::npos) << run.err;
  std::remove(ini.c_str());
}

TEST(Program, AnswersHelpAndVersion) {
  EXPECT_EQ(RunProgram("--version").out, "word-jargonix 1.0.0\n");
  const ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--print <N>"), std::string::npos);
}

TEST(Program, PrintsWithASeedAndAnExpressionsFile) {
  const std::string ini = testing::TempDir() + "jargonix-program-test.ini";
  std::remove(ini.c_str());
  const ProgramRun first = RunProgram("--print 30 --seed 5 --expressions " + ini);
  const ProgramRun second = RunProgram("--seed 5 --expressions=" + ini + " --print=30");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.out.back(), '\n');
  std::remove(ini.c_str());
}

}  // namespace
