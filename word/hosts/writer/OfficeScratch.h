#pragma once
// What the office of one run leaves behind: its profile, its own temporary
// files and its pipe files. They live in a folder of this run's own, under
// $XDG_RUNTIME_DIR when the user has one (private to the user: nobody else
// can list it), else in the temporary folder under a name made by mkdtemp,
// mode 0700. A lock held for the life of the run tells the leftovers of a
// run that is gone from those of a run still going, so that the next start
// can remove the former and never the latter.
//
// Other users must not be able to tell the names the office listens on
// before it does, or they could take them first: the profile's folder and
// the pipes are named after a secret of the run (128 random bits), kept
// only as the name of a folder inside the run's own, where no one else can
// look, and never on the office's command line.

#include <filesystem>
#include <string>
#include <vector>

class OfficeScratch {
 public:
  // Removes the leftovers of runs that are gone, then makes this run's
  // folder. Check made() afterwards.
  OfficeScratch();
  // Removes the folder and the pipe files: the office must have ended.
  ~OfficeScratch();
  OfficeScratch(const OfficeScratch&) = delete;
  OfficeScratch& operator=(const OfficeScratch&) = delete;

  bool made() const { return lock_ >= 0; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& folder() const { return folder_; }
  // The office's user profile, as the URL the office is given.
  std::string ProfileUrl() const;
  // The temporary folder the office is given.
  std::filesystem::path OfficeTemp() const { return folder_ / secret_ / "tmp"; }
  // The pipe the office listens on at its `start`th start (0, then 1 when a
  // fresh profile makes it start again): a new name each time, so that the
  // name seen on the command line of one start tells nothing of the next.
  std::string PipeName(int start) const;

  // Where runs make their folders: $XDG_RUNTIME_DIR when it is a folder of
  // ours that only we may enter, else the temporary folder.
  static std::filesystem::path Root();
  // Removes the folders of runs that are gone, with their pipe files. Only
  // folders that are ours, not links, mode 0700 and holding our free lock
  // are considered; only names built here from our user id and the secret
  // found in such a folder are removed. Nothing read from a file is used as
  // a name.
  static void RemoveLeftoversOfGoneRuns(const std::filesystem::path& root);
  // Where the office makes the pipe files of a run with this secret: one for
  // each start's connection, and one it keeps for itself, named after its
  // profile. The office makes them in /tmp when it may write there, else in
  // /var/tmp, whatever TMPDIR says.
  static std::vector<std::filesystem::path> PipeFiles(const std::filesystem::path& folder, const std::string& secret);
  // The highest start that PipeName() names and the clean-up looks for.
  static constexpr int kLastStart = 1;

 private:
  std::filesystem::path folder_;
  std::string secret_;
  int lock_ = -1;
  std::string error_;
};
