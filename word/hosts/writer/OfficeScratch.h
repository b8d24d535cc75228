#pragma once
// What the office of one run leaves in the temporary folders: its profile,
// its own temporary files and its two pipe files. A lock held for the life
// of the run tells the leftovers of a run that is gone from those of a run
// still going, so that the next start can remove the former and never the
// latter.

#include <filesystem>
#include <string>
#include <vector>

class OfficeScratch {
 public:
  // Removes the leftovers of runs that are gone, then makes this run's
  // folder in the temporary folder. Check made() afterwards.
  explicit OfficeScratch(std::string pipeName);
  // Removes the folder and the pipe files: the office must have ended.
  ~OfficeScratch();
  OfficeScratch(const OfficeScratch&) = delete;
  OfficeScratch& operator=(const OfficeScratch&) = delete;

  bool made() const { return lock_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& pipeName() const { return pipeName_; }
  // The office's user profile, as the URL it is given on its command line.
  std::string ProfileUrl() const;
  // The temporary folder the office is given.
  std::filesystem::path OfficeTemp() const { return folder_ / "tmp"; }

  // Removes the folders of runs whose lock is free, with their pipe files.
  static void RemoveLeftoversOfGoneRuns(const std::filesystem::path& temporaryFolder);
  // Where the office makes the pipe files of a run: one for our connection,
  // named after `pipeName`, and one it keeps for itself, named after its
  // profile.
  static std::vector<std::filesystem::path> PipeFiles(const std::string& pipeName, const std::string& profileUrl);

 private:
  std::string pipeName_;
  std::filesystem::path folder_;
  int lock_ = -1;
  std::string error_;
};
