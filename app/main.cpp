// word-jargonix: the command line decides between the window and the print
// mode. The print mode never starts a GUI, and does not even load one: the
// windows live in a module loaded only when they are needed.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FileLocations.h"
#include "app/FontConfigAhead.h"
#include "app/PrintMode.h"
#include "base/GuiModule.h"
#include "generator/RandomSource.h"
#include "loader/ModuleLoader.h"

namespace {

bool HasDisplay() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

int RunGui(int argc, char** argv, const CommandLine& commandLine, const FileLocations& files) {
  if (!HasDisplay()) {
    std::fputs(
        "word-jargonix: pas d'écran où ouvrir une fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n'est défini) ; "
        "essayez --print N\n",
        stderr);
    return 1;
  }
  const FontConfigAhead fonts;
  std::string why;
  const auto run =
      LoadModuleFunction<RunJargonixGuiFunction>(files.windowModule(), "RunJargonixGui", why, Binding::AtFirstCall);
  if (!run) {
    std::fprintf(stderr, "word-jargonix: impossible de charger les fenêtres : %s\n", why.c_str());
    return 1;
  }
  const std::string expressions = files.expressionsFile().string();
  const std::string keyClick = files.keyClickFile().string();
  const std::string modules = files.moduleFolder().string();
  const JargonixGuiRequest request{expressions.c_str(),
                                   keyClick.c_str(),
                                   modules.c_str(),
                                   commandLine.host.c_str(),
                                   commandLine.seed.has_value(),
                                   commandLine.seed.value_or(0),
                                   commandLine.window};
  return run(argc, argv, &request);
}

// An installed copy keeps the lists in the user's configuration folder,
// made at the first start so that the defaults can be written there. When
// it cannot be made, the lists are still used, from memory, and the save
// that fails will say why; this says it first.
void CreateConfigFolder(const FileLocations& files) {
  std::string why;
  if (!files.CreateFolder(why)) std::fprintf(stderr, "word-jargonix: %s\n", why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  const FileLocations files = FileLocations::OfThisProcess(commandLine.expressions);
  switch (commandLine.action) {
    case CommandLine::Action::Error:
      std::fprintf(stderr, "word-jargonix: %s (voir --help)\n", commandLine.error.c_str());
      return 2;
    case CommandLine::Action::Help:
      std::fputs(HelpText(files.expressionsFile().string()).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::puts("word-jargonix " JARGONIX_VERSION);
      return 0;
    case CommandLine::Action::Gui:
      CreateConfigFolder(files);
      return RunGui(argc, argv, commandLine, files);
    case CommandLine::Action::Print:
      break;
  }
  CreateConfigFolder(files);
  if (commandLine.seed) Random::Real().FixSeed(*commandLine.seed);
  // The print mode writes its text in large pieces of its own: unbuffered,
  // each goes in one write, where a buffered stdout made two of it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  return RunPrintMode({commandLine.printCount, files.expressionsFile()}, Random::Get(), stdout);
}
