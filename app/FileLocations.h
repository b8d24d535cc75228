#pragma once
// Where this copy of the program finds its files.
//
// A portable copy (its build folder, or any folder it was unpacked into,
// with the window module beside the executable) keeps everything beside the
// program: pipeau.ini, keyclick.wav and the modules.
//
// An installed copy (the executable in <prefix>/bin, its modules in
// <prefix>/lib/word-jargonix) may not write where it lives: it keeps the
// user's lists in the user's configuration folder
// ($XDG_CONFIG_HOME/word-jargonix, ~/.config/word-jargonix by default), and
// takes keyclick.wav from there when the user put one there, else from its
// shared data folder (<prefix>/share/word-jargonix).
//
// --expressions FILE overrides the lists file in both cases.

#include <filesystem>
#include <optional>
#include <string>

// What the rule reads from the process's environment.
struct ProgramEnvironment {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME; empty when unset
  std::string home;           // $HOME, else the home folder of the user's account

  static ProgramEnvironment OfThisProcess();
};

class FileLocations {
 public:
  // The window module's file name.
  static constexpr const char* kWindowModule = "libjargonix-gui.so";

  static FileLocations Decide(const std::filesystem::path& executable, const ProgramEnvironment& environment,
                              const std::optional<std::string>& expressionsOption);
  // The same, for the running program.
  static FileLocations OfThisProcess(const std::optional<std::string>& expressionsOption);

  bool installed() const { return installed_; }
  const std::filesystem::path& expressionsFile() const { return expressionsFile_; }
  const std::filesystem::path& keyClickFile() const { return keyClickFile_; }
  // Where the modules that the program loads at run time live.
  const std::filesystem::path& moduleFolder() const { return moduleFolder_; }
  std::filesystem::path windowModule() const { return moduleFolder_ / kWindowModule; }
  // The folder that must exist before the lists can be written there: the
  // user's configuration folder of an installed copy; empty when the program
  // writes beside itself or in a file the user named.
  const std::filesystem::path& folderToCreate() const { return folderToCreate_; }

  // Creates folderToCreate() and the folders above it that are missing,
  // readable by the user alone. False, with the reason, when it cannot.
  bool CreateFolder(std::string& why) const;

 private:
  bool installed_ = false;
  std::filesystem::path expressionsFile_;
  std::filesystem::path keyClickFile_;
  std::filesystem::path moduleFolder_;
  std::filesystem::path folderToCreate_;
};
