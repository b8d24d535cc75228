// word-jargonix: the command line decides between the window and the print
// mode; the print mode never starts a GUI.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PrintMode.h"
#include "generator/ProgramFolder.h"
#include "generator/RandomSource.h"

namespace {

std::filesystem::path ExpressionsPath(const CommandLine& commandLine) {
  if (commandLine.expressions) return *commandLine.expressions;
  return ProgramFolder() / "pipeau.ini";
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (commandLine.action) {
    case CommandLine::Action::Error:
      std::fprintf(stderr, "word-jargonix: %s (see --help)\n", commandLine.error.c_str());
      return 2;
    case CommandLine::Action::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::puts("word-jargonix " JARGONIX_VERSION);
      return 0;
    case CommandLine::Action::Print:
      break;
    case CommandLine::Action::Gui:
      std::fputs("word-jargonix: the window is not built yet; use --print N\n", stderr);
      return 2;
  }
  if (commandLine.seed) Random::Real().FixSeed(*commandLine.seed);
  return RunPrintMode({commandLine.printCount, ExpressionsPath(commandLine)}, Random::Get(), stdout);
}
