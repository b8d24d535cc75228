/*
 * Checks that FileLocations::Decide picks, from where the executable sits, from the environment
 * and from an optional --expressions path, whether a copy counts as installed and where it keeps
 * its expressions file, the folder to create, the window module and the key click. Each table row
 * lays out a copy in a fresh temporary folder with LayOut, sets home (and maybe XDG_CONFIG_HOME)
 * inside it, and compares every result through Shown. The other tests cover the key click from the
 * user's config folder, the modes of the folders CreateFolder makes, and copies that create
 * nothing.
 */
#include "app/FileLocations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The copies of the program that the rule tells apart, laid out in a
// temporary folder: which files exist where.
enum class Copy {
  BuildFolder,     // build/word-jargonix beside build/libjargonix-gui.so
  // The table expects the module beside the executable to win over the one under lib/, so this
  // copy counts as not installed.
  UnpackedInBin,   // an unpacked copy that happens to sit in a bin/ folder
  Installed,       // prefix/bin/word-jargonix, prefix/lib/word-jargonix/...
  // The table still expects prefix/bin as the module folder here, though no module exists there.
  ExecutableOnly,  // a lone executable in some bin/, no module anywhere
};

// One row of the table: a layout, the environment and option it runs with, and the locations
// expected.
struct Case {
  const char* name;
  Copy copy;
  // A relative value such as "!config" is expected to be ignored, falling back to home/.config as
  // if unset.
  const char* xdgConfigHome;  // in the temp folder; "" when unset; "!x" sets it to the relative "x"
  const char* expressions;    // --expressions, or nullptr
  // Expected, relative to the temp folder (the program's folder is "P"):
  bool installed;
  const char* expressionsFile;
  // Empty for portable copies and whenever --expressions names the file.
  const char* folderToCreate;  // "" none
  const char* moduleFolder;
  const char* keyClickFile;
};

// Makes the parent folders, then writes one byte so the file exists as a regular file; returning
// the path lets LayOut hand back the executable.
fs::path Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  WriteBytes(file, "x");
  return file;
}

// Lays the copy out; returns the executable.
fs::path LayOut(const fs::path& root, Copy copy) {
  // Every case returns the executable it made.
  switch (copy) {
    case Copy::BuildFolder:
      Touch(root / "build" / FileLocations::kWindowModule);
      return Touch(root / "build" / "word-jargonix");
    case Copy::UnpackedInBin:
      Touch(root / "prefix" / "bin" / FileLocations::kWindowModule);
      Touch(root / "prefix" / "lib" / "word-jargonix" / FileLocations::kWindowModule);
      return Touch(root / "prefix" / "bin" / "word-jargonix");
    case Copy::Installed:
      Touch(root / "prefix" / "lib" / "word-jargonix" / FileLocations::kWindowModule);
      return Touch(root / "prefix" / "bin" / "word-jargonix");
    case Copy::ExecutableOnly:
      return Touch(root / "prefix" / "bin" / "word-jargonix");
  }
  // Reached only for a value outside the enum.
  return {};
}

// A path as the table writes it: relative to the temp folder when inside
// it, "=" and the path when relative (kept as the user gave it), else whole.
std::string Shown(const fs::path& path, const fs::path& root) {
  // An empty path shows as "", matching the table's empty folderToCreate.
  if (path.empty()) return "";
  // "mine.ini" shows as "=mine.ini", so a relative path given by the user is never confused with
  // one inside the temp folder.
  if (path.is_relative()) return "=" + path.string();
  const fs::path inside = path.lexically_relative(root);
  // A path outside root comes out of lexically_relative starting with "..", or empty when the two
  // cannot be related; either way the whole path is shown.
  return inside.empty() || *inside.begin() == ".." ? path.string() : inside.string();
}

}  // namespace

TEST(FileLocationsTest, ChoosesWhereEachCopyKeepsItsFiles) {
  const Case cases[] = {
      {"build folder", Copy::BuildFolder, "", nullptr, false, "build/pipeau.ini", "", "build", "build/keyclick.wav"},
      {"build folder ignores XDG_CONFIG_HOME", Copy::BuildFolder, "config", nullptr, false, "build/pipeau.ini", "",
       "build", "build/keyclick.wav"},
      {"build folder with --expressions", Copy::BuildFolder, "", "mine.ini", false, "=mine.ini", "", "build",
       "build/keyclick.wav"},
      {"unpacked copy in a bin folder", Copy::UnpackedInBin, "config", nullptr, false, "prefix/bin/pipeau.ini", "",
       "prefix/bin", "prefix/bin/keyclick.wav"},
      {"lone executable", Copy::ExecutableOnly, "config", nullptr, false, "prefix/bin/pipeau.ini", "", "prefix/bin",
       "prefix/bin/keyclick.wav"},
      {"installed, XDG_CONFIG_HOME unset", Copy::Installed, "", nullptr, true, "home/.config/word-jargonix/pipeau.ini",
       "home/.config/word-jargonix", "prefix/lib/word-jargonix", "prefix/share/word-jargonix/keyclick.wav"},
      {"installed, XDG_CONFIG_HOME set", Copy::Installed, "config", nullptr, true, "config/word-jargonix/pipeau.ini",
       "config/word-jargonix", "prefix/lib/word-jargonix", "prefix/share/word-jargonix/keyclick.wav"},
      {"installed, XDG_CONFIG_HOME relative (ignored)", Copy::Installed, "!config", nullptr, true,
       "home/.config/word-jargonix/pipeau.ini", "home/.config/word-jargonix", "prefix/lib/word-jargonix",
       "prefix/share/word-jargonix/keyclick.wav"},
      {"installed with --expressions", Copy::Installed, "config", "/elsewhere/mine.ini", true, "/elsewhere/mine.ini",
       "", "prefix/lib/word-jargonix", "prefix/share/word-jargonix/keyclick.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so files laid out for one copy cannot sway the next.
    TempFolder root;
    const fs::path executable = LayOut(root.path(), c.copy);
    ProgramEnvironment environment;
    // Home always lies in the temp folder, which makes "home/.config/..." expected paths
    // comparable.
    environment.home = (root / "home").string();
    // '!' passes the rest through unchanged as a relative value; any other non-empty value is made
    // absolute inside the temp folder; "" leaves it unset.
    if (c.xdgConfigHome[0] == '!')
      environment.xdgConfigHome = c.xdgConfigHome + 1;
    else if (*c.xdgConfigHome)
      environment.xdgConfigHome = (root / c.xdgConfigHome).string();
    std::optional<std::string> expressions;
    if (c.expressions) expressions = c.expressions;

    const FileLocations files = FileLocations::Decide(executable, environment, expressions);
    EXPECT_EQ(files.installed(), c.installed);
    EXPECT_EQ(Shown(files.expressionsFile(), root.path()), c.expressionsFile);
    EXPECT_EQ(Shown(files.folderToCreate(), root.path()), c.folderToCreate);
    EXPECT_EQ(Shown(files.moduleFolder(), root.path()), c.moduleFolder);
    // Whatever folder is chosen, the window module is always libjargonix-gui.so inside it.
    EXPECT_EQ(files.windowModule(), files.moduleFolder() / "libjargonix-gui.so");
    // The chosen module must exist, except for the lone executable, whose folder holds none.
    EXPECT_TRUE(fs::is_regular_file(files.windowModule()) || c.copy == Copy::ExecutableOnly);
    EXPECT_EQ(Shown(files.keyClickFile(), root.path()), c.keyClickFile);
  }
}

TEST(FileLocationsTest, AnInstalledCopyPrefersTheUsersOwnKeyClick) {
  TempFolder root;
  const fs::path executable = LayOut(root.path(), Copy::Installed);
  Touch(root / "prefix/share/word-jargonix/keyclick.wav");
  // XDG_CONFIG_HOME at root/config, home at root/home.
  ProgramEnvironment environment{(root / "config").string(), (root / "home").string()};
  EXPECT_EQ(FileLocations::Decide(executable, environment, std::nullopt).keyClickFile(),
            root / "prefix/share/word-jargonix/keyclick.wav");

  // Once the user's config folder holds a key click, it replaces the one under share.
  Touch(root / "config/word-jargonix/keyclick.wav");
  EXPECT_EQ(FileLocations::Decide(executable, environment, std::nullopt).keyClickFile(),
            root / "config/word-jargonix/keyclick.wav");
}

// With XDG_CONFIG_HOME unset, home, .config and word-jargonix are all created, each with mode
// 0700.
TEST(FileLocationsTest, MakesTheConfigFolderForTheUserAlone) {
  TempFolder root;
  const fs::path executable = LayOut(root.path(), Copy::Installed);
  const FileLocations files = FileLocations::Decide(executable, {"", (root / "home").string()}, std::nullopt);
  std::string why;
  ASSERT_TRUE(files.CreateFolder(why)) << why;
  for (const fs::path& folder : {root / "home", root / "home/.config", root / "home/.config/word-jargonix"}) {
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
  // Calling it again over existing folders still succeeds.
  EXPECT_TRUE(files.CreateFolder(why)) << "a folder already there is fine: " << why;

  // A file where the folder should be cannot be replaced, and says so.
  const FileLocations blocked = FileLocations::Decide(executable, {(root / "blocked").string(), ""}, std::nullopt);
  // The blocking file is made after Decide, so only CreateFolder meets it; the reason must name
  // the blocked path.
  Touch(root / "blocked/word-jargonix");
  EXPECT_FALSE(blocked.CreateFolder(why));
  EXPECT_NE(why.find((root / "blocked/word-jargonix").string()), std::string::npos) << why;
}

// Both cases have an empty folderToCreate in the table, so CreateFolder succeeds and home is never
// made.
TEST(FileLocationsTest, APortableCopyOrAFileOfTheUsersOwnCreatesNothing) {
  TempFolder root;
  for (const auto& [copy, expressions] : {std::pair{Copy::BuildFolder, std::optional<std::string>()},
                                          std::pair{Copy::Installed, std::optional<std::string>("/x/mine.ini")}}) {
    const fs::path executable = LayOut(root.path(), copy);
    const FileLocations files = FileLocations::Decide(executable, {"", (root / "home").string()}, expressions);
    std::string why;
    EXPECT_TRUE(files.CreateFolder(why));
    EXPECT_FALSE(fs::exists(root / "home"));
  }
}
