#include "generator/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "base/FileDescriptor.h"
#include "base/SystemReason.h"
#include "generator/FileAttributes.h"

// Written on POSIX calls rather than QSaveFile: Qt 6.4's QSaveFile loses a
// failed write (EFBIG, ENOSPC) on its O_TMPFILE path and then commits the
// truncated file over the old one.

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int kMaxLinks = 40;
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kTemporarySuffix = ".tmp";
// What a temporary's random part is made of.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a path finally names, following symbolic links one by one so that
// a dangling link gives its (missing) target and a loop is seen as one.
struct Target {
  fs::path path;
  bool exists = false;
  struct stat info {};
  std::string failure;  // why the path cannot be followed; empty when it can
};

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The kernel's protected_symlinks rule: in a sticky folder that anyone may
// write (/tmp), another user could plant a link where we are about to save
// and make us write through it wherever they choose. Such a link is followed
// only when it is ours or the folder owner's. Applied whatever the system's
// setting, since the save follows its links itself.
std::string RefusedLink(const fs::path& link, const struct stat& linkInfo) {
  if (linkInfo.st_uid == ::geteuid()) return {};
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return SystemReason(errno);
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (!shared || folder.st_uid == linkInfo.st_uid) return {};
  return "Lien symbolique non suivi : " + link.string() +
         " est dans un dossier partagé (ouvert à tous, avec le droit de restriction « sticky ») et n'appartient ni "
         "à vous ni au propriétaire du dossier";
}

Target Resolve(const fs::path& requested) {
  Target target;
  fs::path current = requested;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    if (::lstat(current.c_str(), &target.info) != 0) {
      if (errno != ENOENT) {
        target.failure = SystemReason(errno);
        return target;
      }
      target.path = current;
      return target;
    }
    if (!S_ISLNK(target.info.st_mode)) {
      target.path = current;
      target.exists = true;
      return target;
    }
    target.failure = RefusedLink(current, target.info);
    if (!target.failure.empty()) return target;
    std::error_code error;
    const fs::path next = fs::read_symlink(current, error);
    if (error) {
      target.failure = SystemReason(error.value());
      return target;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  target.failure = SystemReason(ELOOP);
  return target;
}

std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

// ".pipeau.ini.Ab3xYz.tmp": hidden, named after its file, and unlike any
// name a user would give a file of their own.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kRandomLength + kTemporarySuffix.size() && name.starts_with(prefix) &&
         name.ends_with(kTemporarySuffix) &&
         name.find_first_not_of(kLetters, prefix.size()) == name.size() - kTemporarySuffix.size();
}

fs::path NewTemporaryName(const fs::path& file) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = TemporaryPrefix(file);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kLetters[pick(random)];
  name += kTemporarySuffix;
  return FolderOf(file) / name;
}

constexpr int kAttempts = 100;

// A named temporary, created and locked. A cleaner may remove the name
// between the two: the lock then finds no link left, and we start again.
// Where the file system refuses locks (some network and FUSE ones), the
// temporary stays unlocked: a cleaner, refused too, leaves it alone.
int CreateNamed(const fs::path& file, fs::path& name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = NewTemporaryName(file);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (::flock(fd, LOCK_EX) != 0) return fd;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  name.clear();
  errno = EEXIST;
  return -1;
}

// Puts an unnamed file at `path` only while nothing is there: a link never
// replaces a file.
bool LinkUnnamed(int fd, const fs::path& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  // Without /proc, only a privileged process may link a descriptor.
  return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives a complete unnamed file a temporary name beside its target, from
// which a rename moves it into place (a link cannot replace a file).
bool NameUnnamed(int fd, const fs::path& file, fs::path& name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = NewTemporaryName(file);
    if (LinkUnnamed(fd, name)) return true;
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

// A folder the save cannot write into: the reason, naming the folder.
std::string FolderReason(const fs::path& folder, int error) {
  return "Dossier " + folder.string() + " : " + SystemReason(error);
}

}  // namespace

void RemoveAbandonedTemporaries(const fs::path& path) {
  const Target target = Resolve(path);
  if (!target.failure.empty()) return;
  const std::string prefix = TemporaryPrefix(target.path);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(FolderOf(target.path), error)) {
    const std::string name = entry.path().filename().string();
    if (!IsTemporaryName(name, prefix)) continue;
    struct stat named {};
    if (::lstat(entry.path().c_str(), &named) != 0 || !S_ISREG(named.st_mode)) continue;
    if (named.st_uid != ::geteuid()) continue;  // another user's save
    FileDescriptor fd(::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) continue;
    // A running save holds its temporary locked until it is renamed.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) continue;
    ::unlink(entry.path().c_str());
  }
}

namespace {

using Outcome = ReplaceResult::Outcome;

ReplaceResult Failure(std::string reason) { return {Outcome::Failed, std::move(reason)}; }

// The old file, opened to copy what it has besides its bytes. One that the
// user may write but not read is opened for writing, which changes nothing.
int OpenOld(const fs::path& path, struct stat& info) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (!S_ISREG(info.st_mode))  // replaced by something else since it was looked at
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

// Moves a named temporary to `path` only while nothing is there.
bool MoveIfMissing(const fs::path& name, const fs::path& path) {
  if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename (some network ones): a second link,
  // which fails where a file stands, then the temporary's name goes.
  if (::link(name.c_str(), path.c_str()) != 0) return false;
  ::unlink(name.c_str());
  return true;
}

}  // namespace

ReplaceResult ReplaceFile(const fs::path& requested, std::string_view bytes, const Replacement& how) {
  const Target target = Resolve(requested);
  if (!target.failure.empty()) return Failure(target.failure);
  const fs::path& path = target.path;
  const fs::path folder = FolderOf(path);
  if (target.exists && how.onlyIfMissing) return {Outcome::FileAppeared, {}};

  // Whether the user may write it is asked first, with the rights the
  // program runs with: nothing is created for a save that cannot be done.
  if (target.exists) {
    if (S_ISDIR(target.info.st_mode)) return Failure(SystemReason(EISDIR));
    if (!S_ISREG(target.info.st_mode)) return Failure(NotARegularFileReason());
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Failure(SystemReason(errno));
  }
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    return Failure(error == ENOENT || error == ENOTDIR ? SystemReason(error) : FolderReason(folder, error));
  }
  FileDescriptor old;
  struct stat oldInfo {};
  if (target.exists) {
    old.reset(OpenOld(path, oldInfo));
    if (old.get() < 0) return Failure(SystemReason(errno));
  }
  RemoveAbandonedTemporaries(path);

  FileDescriptor fd;
  fs::path name;  // the temporary's name, once it has one
  if (how.temporary == TemporaryFile::Unnamed) {
    fd.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    // EISDIR from a kernel without O_TMPFILE, EOPNOTSUPP from a file system
    // without it: those get a named temporary.
    if (fd.get() < 0 && errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) return Failure(SystemReason(errno));
    if (fd.get() >= 0) ::flock(fd.get(), LOCK_EX);
  }
  if (fd.get() < 0) {
    fd.reset(CreateNamed(path, name));
    if (fd.get() < 0) return Failure(SystemReason(errno));
  }
  auto abandon = [&](ReplaceResult result) {
    if (!name.empty()) ::unlink(name.c_str());
    return result;
  };
  auto fail = [&](int error) { return abandon(Failure(SystemReason(error))); };

  if (old.get() >= 0) {
    std::string reason = CopyFileAttributes(path, old.get(), oldInfo, fd.get());
    if (!reason.empty()) return abandon(Failure(std::move(reason)));
  }
  if (!WriteAll(fd.get(), bytes)) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (how.stillWanted && !how.stillWanted()) return abandon({Outcome::Refused, {}});
  if (how.onlyIfMissing) {
    const bool placed = name.empty() ? LinkUnnamed(fd.get(), path) : MoveIfMissing(name, path);
    if (!placed) return errno == EEXIST ? abandon({Outcome::FileAppeared, {}}) : fail(errno);
  } else {
    if (name.empty() && !NameUnnamed(fd.get(), path, name)) return Failure(SystemReason(errno));
    if (::rename(name.c_str(), path.c_str()) != 0) return fail(errno);
  }
  // The new name itself is only durable once the folder reaches the disk.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

std::string ReplaceFileContents(const fs::path& requested, std::string_view bytes, TemporaryFile temporary) {
  Replacement how;
  how.temporary = temporary;
  return ReplaceFile(requested, bytes, how).reason;
}
