#include "app/FileLocations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// The install layout, relative to the folder that holds the executable; the
// build sets them from its install folders.
#ifndef JARGONIX_MODULE_DIR_FROM_BIN
#define JARGONIX_MODULE_DIR_FROM_BIN "../lib/word-jargonix"
#endif
#ifndef JARGONIX_DATA_DIR_FROM_BIN
#define JARGONIX_DATA_DIR_FROM_BIN "../share/word-jargonix"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kListsFile = "pipeau.ini";
constexpr const char* kKeyClickFile = "keyclick.wav";
constexpr const char* kFolderName = "word-jargonix";

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The XDG rule: $XDG_CONFIG_HOME when it holds an absolute path, otherwise
// ~/.config.
fs::path ConfigHome(const ProgramEnvironment& environment) {
  const fs::path chosen = environment.xdgConfigHome;
  if (chosen.is_absolute()) return chosen;
  return fs::path(environment.home.empty() ? "/" : environment.home) / ".config";
}

}  // namespace

ProgramEnvironment ProgramEnvironment::OfThisProcess() {
  ProgramEnvironment environment;
  if (const char* value = std::getenv("XDG_CONFIG_HOME")) environment.xdgConfigHome = value;
  if (const char* value = std::getenv("HOME")) environment.home = value;
  if (environment.home.empty()) {
    // A session without HOME (a service, su without -l): the account says.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
      environment.home = found->pw_dir;
  }
  return environment;
}

FileLocations FileLocations::Decide(const fs::path& executable, const ProgramEnvironment& environment,
                                    const std::optional<std::string>& expressionsOption) {
  FileLocations locations;
  const fs::path programFolder = executable.parent_path();
  const fs::path installedModules = (programFolder / JARGONIX_MODULE_DIR_FROM_BIN).lexically_normal();
  // The module beside the executable wins: a build folder or an unpacked
  // copy, even one that sits in some bin/ folder.
  locations.installed_ = !IsFile(programFolder / kWindowModule) && IsFile(installedModules / kWindowModule);

  if (locations.installed_) {
    const fs::path configFolder = ConfigHome(environment) / kFolderName;
    const fs::path dataFolder = (programFolder / JARGONIX_DATA_DIR_FROM_BIN).lexically_normal();
    locations.moduleFolder_ = installedModules;
    locations.expressionsFile_ = configFolder / kListsFile;
    locations.folderToCreate_ = configFolder;
    locations.keyClickFile_ =
        IsFile(configFolder / kKeyClickFile) ? configFolder / kKeyClickFile : dataFolder / kKeyClickFile;
  } else {
    locations.moduleFolder_ = programFolder;
    locations.expressionsFile_ = programFolder / kListsFile;
    locations.keyClickFile_ = programFolder / kKeyClickFile;
  }
  if (expressionsOption) {
    // The user's own file: its folder is theirs to make.
    locations.expressionsFile_ = *expressionsOption;
    locations.folderToCreate_.clear();
  }
  return locations;
}

FileLocations FileLocations::OfThisProcess(const std::optional<std::string>& expressionsOption) {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) executable = fs::current_path(error) / "word-jargonix";
  return Decide(executable, ProgramEnvironment::OfThisProcess(), expressionsOption);
}

bool FileLocations::CreateFolder(std::string& why) const {
  if (folderToCreate_.empty()) return true;
  // Each missing folder from the top down, so that every one of them (not
  // only the last) is the user's alone, as the XDG rules ask.
  fs::path partial;
  for (const fs::path& part : folderToCreate_) {
    partial /= part;
    std::error_code error;
    if (fs::is_directory(partial, error)) continue;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    const int reason = errno;
    if (reason == EEXIST && fs::is_directory(partial, error)) continue;  // made meanwhile
    why = "impossible de créer le dossier " + partial.string() + " : " +
          std::strerror(reason == EEXIST ? ENOTDIR : reason);
    return false;
  }
  return true;
}
