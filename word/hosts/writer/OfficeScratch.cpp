#include "word/hosts/writer/OfficeScratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <rtl/digest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "jargonix-office-";
constexpr const char* kLockName = "owner";

// The office's own name for the pipe it keeps for itself: the MD5 of its
// profile's URL in UTF-16, each byte in hexadecimal without leading zero.
std::string SingleInstancePipe(const std::string& profileUrl) {
  std::u16string wide(profileUrl.begin(), profileUrl.end());  // the URL is ASCII: the path is ours
  sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5];
  rtl_digest_MD5(wide.data(), static_cast<sal_uInt32>(wide.size() * sizeof(char16_t)), digest, sizeof digest);
  std::string name = "SingleOfficeIPC_";
  char hex[3];
  for (sal_uInt8 byte : digest) {
    std::snprintf(hex, sizeof hex, "%x", byte);
    name += hex;
  }
  return name;
}

std::string ProfileUrlOf(const fs::path& folder) { return "file://" + (folder / "profile").string(); }

// Removes a pipe file only if it is one: a name is not enough.
void RemoveSocket(const fs::path& file) {
  std::error_code error;
  if (fs::is_socket(fs::symlink_status(file, error))) fs::remove(file, error);
}

// Whether a running process names `folder` on its command line, as the
// office does with its profile. Processes come and go while /proc is read:
// one that vanished is skipped, never the end of the search.
bool NamedByARunningProcess(const fs::path& folder) {
  const std::string name = folder.string();
  DIR* processes = opendir("/proc");
  if (!processes) return true;  // cannot tell: keep the folder
  bool named = false;
  while (const dirent* entry = readdir(processes)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream file(std::string("/proc/") + entry->d_name + "/cmdline", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (line.find(name) != std::string::npos) {
      named = true;
      break;
    }
  }
  closedir(processes);
  return named;
}

void RemoveRun(const fs::path& folder, const std::string& pipeName) {
  for (const auto& pipe : OfficeScratch::PipeFiles(pipeName, ProfileUrlOf(folder))) RemoveSocket(pipe);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

std::vector<fs::path> OfficeScratch::PipeFiles(const std::string& pipeName, const std::string& profileUrl) {
  // The office puts them in /tmp when it may write there, else in /var/tmp,
  // whatever TMPDIR says.
  const std::string prefix = "OSL_PIPE_" + std::to_string(getuid()) + "_";
  std::vector<fs::path> files;
  for (const char* folder : {"/tmp", "/var/tmp"}) {
    if (!pipeName.empty()) files.push_back(fs::path(folder) / (prefix + pipeName));
    files.push_back(fs::path(folder) / (prefix + SingleInstancePipe(profileUrl)));
  }
  return files;
}

void OfficeScratch::RemoveLeftoversOfGoneRuns(const fs::path& temporaryFolder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(temporaryFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kFolderPrefix, 0) != 0 || !entry.is_directory(error) || entry.is_symlink(error)) continue;
    const fs::path lockFile = entry.path() / kLockName;
    const int lock = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) {
      // No lock: a run killed before it took it, or an older version of
      // the program. Gone when no office names the folder any more (and not
      // one that is just being made).
      const auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), error);
      if (!error && age > std::chrono::minutes(1) && !NamedByARunningProcess(entry.path())) RemoveRun(entry.path(), "");
      continue;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
      std::ifstream owner(lockFile);
      std::string pid, pipeName;
      owner >> pid >> pipeName;
      RemoveRun(entry.path(), pipeName);
    }
    close(lock);
  }
}

OfficeScratch::OfficeScratch(std::string pipeName) : pipeName_(std::move(pipeName)) {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) {
    error_ = "pas de dossier temporaire : " + error.message();
    return;
  }
  RemoveLeftoversOfGoneRuns(temporary);
  std::string pattern = (temporary / (std::string(kFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    error_ = "impossible de créer un dossier dans " + temporary.string() + " : " + std::strerror(errno);
    return;
  }
  folder_ = pattern;
  fs::create_directory(OfficeTemp(), error);
  // The lock is held until this run ends, even when it is killed: the
  // system releases it with the process.
  const int lock = open((folder_ / kLockName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
    error_ = "impossible de verrouiller " + folder_.string() + " : " + std::strerror(errno);
    if (lock >= 0) close(lock);
    fs::remove_all(folder_, error);
    return;
  }
  const std::string owner = std::to_string(getpid()) + " " + pipeName_ + "\n";
  if (write(lock, owner.data(), owner.size()) < 0) {
    // Only the pipe files' names are lost: the folder is still removed.
  }
  lock_ = lock;
}

std::string OfficeScratch::ProfileUrl() const { return ProfileUrlOf(folder_); }

OfficeScratch::~OfficeScratch() {
  if (lock_ < 0) return;
  RemoveRun(folder_, pipeName_);
  close(lock_);
}
