#include "word/hosts/writer/OfficeScratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <rtl/digest.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "jargonix-office-";
constexpr std::size_t kFolderNameLength = 16 + 6;  // the prefix and mkdtemp's six characters
constexpr const char* kLockName = "owner";
constexpr std::size_t kSecretLength = 32;  // 128 bits in hexadecimal

std::string Hex(const unsigned char* bytes, std::size_t count, bool leadingZero) {
  std::string text;
  char digits[3];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, leadingZero ? "%02x" : "%x", bytes[i]);
    text += digits;
  }
  return text;
}

std::string Md5(const void* data, std::size_t size, bool leadingZero) {
  sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5];
  rtl_digest_MD5(data, static_cast<sal_uInt32>(size), digest, sizeof digest);
  return Hex(digest, sizeof digest, leadingZero);
}

bool IsSecret(const std::string& name) {
  return name.size() == kSecretLength && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string ProfileUrlOf(const fs::path& folder, const std::string& secret) {
  return "file://" + (folder / secret / "profile").string();
}

// The office's own name for the pipe it keeps for itself: the MD5 of its
// profile's URL in UTF-16, each byte in hexadecimal without leading zero.
std::string SingleInstancePipe(const std::string& profileUrl) {
  const std::u16string wide(profileUrl.begin(), profileUrl.end());  // the URL is ASCII: the path is ours
  return "SingleOfficeIPC_" + Md5(wide.data(), wide.size() * sizeof(char16_t), false);
}

std::string PipeNameOf(const std::string& secret, int start) {
  const std::string seed = secret + "/" + std::to_string(start);
  return "jargonix-" + Md5(seed.data(), seed.size(), true);
}

// A folder of ours that nobody else may enter or change.
bool PrivateFolder(const struct stat& status) {
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// Removes what the folder open at `folder` holds, never following a link:
// a link is removed, not what it points to.
void EmptyFolderAt(int folder) {
  const int listing = dup(folder);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (!entries) {
    close(listing);
    return;
  }
  rewinddir(entries);  // the copy shares its place with the original
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner < 0) continue;
      EmptyFolderAt(inner);
      close(inner);
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);
    }
  }
  closedir(entries);
}

// The run's secret: the name of the one folder of that form inside its own.
std::string SecretIn(int folder) {
  const int listing = dup(folder);
  if (listing < 0) return {};
  DIR* entries = fdopendir(listing);
  if (!entries) {
    close(listing);
    return {};
  }
  rewinddir(entries);  // the copy shares its place with the original
  std::string secret;
  while (const dirent* entry = readdir(entries)) {
    struct stat status {};
    if (IsSecret(entry->d_name) && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
      secret = entry->d_name;
      break;
    }
  }
  closedir(entries);
  return secret;
}

// Removes a pipe file only if it is a socket of ours: a name is not enough.
void RemoveOurSocket(const fs::path& file) {
  struct stat status {};
  if (lstat(file.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == geteuid()) unlink(file.c_str());
}

}  // namespace

fs::path OfficeScratch::Root() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat status {};
  if (runtime && runtime[0] == '/' && lstat(runtime, &status) == 0 && PrivateFolder(status)) return runtime;
  std::error_code error;
  return fs::temp_directory_path(error);
}

std::vector<fs::path> OfficeScratch::PipeFiles(const fs::path& folder, const std::string& secret) {
  const std::string prefix = "OSL_PIPE_" + std::to_string(geteuid()) + "_";
  std::vector<fs::path> files;
  for (const char* where : {"/tmp", "/var/tmp"}) {
    for (int start = 0; start <= kLastStart; ++start)
      files.push_back(fs::path(where) / (prefix + PipeNameOf(secret, start)));
    files.push_back(fs::path(where) / (prefix + SingleInstancePipe(ProfileUrlOf(folder, secret))));
  }
  return files;
}

void OfficeScratch::RemoveLeftoversOfGoneRuns(const fs::path& root) {
  const int rootFolder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFolder < 0) return;
  DIR* entries = fdopendir(rootFolder);
  if (!entries) {
    close(rootFolder);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name.size() != kFolderNameLength || name.rfind(kFolderPrefix, 0) != 0) continue;
    // Opened without following a link, then judged by what was opened: a
    // name swapped meanwhile cannot lead elsewhere.
    const int folder = openat(rootFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    struct stat status {};
    if (fstat(folder, &status) != 0 || !PrivateFolder(status)) {
      close(folder);
      continue;
    }
    const int lock = openat(folder, kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat lockStatus {};
    if (lock >= 0 && fstat(lock, &lockStatus) == 0 && S_ISREG(lockStatus.st_mode) && lockStatus.st_uid == geteuid() &&
        flock(lock, LOCK_EX | LOCK_NB) == 0) {
      // A run that is gone. One that holds no secret yet is being made:
      // its maker waits for this lock, and keeps its folder.
      if (const std::string secret = SecretIn(folder); !secret.empty()) {
        for (const auto& pipe : PipeFiles(root / name, secret)) RemoveOurSocket(pipe);
        EmptyFolderAt(folder);
        unlinkat(rootFolder, name.c_str(), AT_REMOVEDIR);
      }
    }
    if (lock >= 0) close(lock);
    close(folder);
  }
  closedir(entries);
}

OfficeScratch::OfficeScratch() {
  const fs::path root = Root();
  if (root.empty()) {
    error_ = "pas de dossier temporaire";
    return;
  }
  RemoveLeftoversOfGoneRuns(root);
  unsigned char random[kSecretLength / 2];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    error_ = std::string("pas de nombre aléatoire : ") + std::strerror(errno);
    return;
  }
  std::string pattern = (root / (std::string(kFolderPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {  // mode 0700
    error_ = "impossible de créer un dossier dans " + root.string() + " : " + std::strerror(errno);
    return;
  }
  folder_ = pattern;
  // The lock is held until this run ends, even when it is killed: the
  // system releases it with the process. A clean-up of another start may
  // hold it a moment: it is waited for.
  const int lock = open((folder_ / kLockName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) {
    error_ = "impossible de verrouiller " + folder_.string() + " : " + std::strerror(errno);
    if (lock >= 0) close(lock);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    return;
  }
  secret_ = Hex(random, sizeof random, true);
  // Ours alone whatever the umask (which may only take from 0700).
  if (mkdir((folder_ / secret_).c_str(), 0700) != 0 || mkdir(OfficeTemp().c_str(), 0700) != 0) {
    error_ = "impossible de créer " + OfficeTemp().string() + " : " + std::strerror(errno);
    close(lock);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    return;
  }
  lock_ = lock;
}

std::string OfficeScratch::ProfileUrl() const { return ProfileUrlOf(folder_, secret_); }

std::string OfficeScratch::PipeName(int start) const { return PipeNameOf(secret_, start); }

OfficeScratch::~OfficeScratch() {
  if (lock_ < 0) return;
  for (const auto& pipe : PipeFiles(folder_, secret_)) RemoveOurSocket(pipe);
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  close(lock_);
}
