/*
 * Produces fingerprints of file contents. ContentHash keeps a streaming XXH3 state and a running
 * byte count, and FingerprintOfBytes hashes bytes in one call. Files past kLargestHashedFile are
 * fingerprinted by their identity and dates instead. FingerprintOfFile opens without blocking,
 * refuses anything but a regular file, and hashes it in 64 KB chunks.
 */
#include "generator/FileFingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xxhash.h>

#include <cerrno>
#include <memory>
#include <new>

#include "base/FileDescriptor.h"

// xxHash's XXH3: several gigabytes a second, so that the lists' largest file
// (10 MB) costs about a millisecond at each load and save.

ContentHash::ContentHash() : state_(XXH3_createState()) {
  // A null state means allocation failed; throwing bad_alloc lets ReadIniFile's catch, around
  // FilePass's construction, report it as NoMemory.
  if (!state_) throw std::bad_alloc();
  XXH3_64bits_reset(state_);
}

ContentHash::~ContentHash() { XXH3_freeState(state_); }

void ContentHash::Add(std::string_view bytes) {
  // total_ becomes the fingerprint's size, so two files need the same length as well as the same
  // hash to match.
  total_ += bytes.size();
  XXH3_64bits_update(state_, bytes.data(), bytes.size());
}

FileFingerprint ContentHash::Fingerprint() const {
  return {FileFingerprint::State::Content, total_, XXH3_64bits_digest(state_)};
}

FileFingerprint FingerprintOfBytes(std::string_view bytes) {
  return {FileFingerprint::State::Content, bytes.size(), XXH3_64bits(bytes.data(), bytes.size())};
}

FileFingerprint FingerprintOfIdentity(const struct stat& info) {
  const std::uint64_t fields[] = {
      static_cast<std::uint64_t>(info.st_dev),         static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::uint64_t>(info.st_mtim.tv_sec), static_cast<std::uint64_t>(info.st_mtim.tv_nsec),
      static_cast<std::uint64_t>(info.st_ctim.tv_sec), static_cast<std::uint64_t>(info.st_ctim.tv_nsec)};
  FileFingerprint result = FingerprintOfBytes(std::string_view(reinterpret_cast<const char*>(fields), sizeof fields));
  // FingerprintOfBytes set size to the 48 bytes of the six fields; the file's real size replaces
  // it.
  result.size = static_cast<std::uint64_t>(info.st_size);
  return result;
}

FileFingerprint FingerprintOfFile(const std::filesystem::path& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  // ENOENT gives Missing; any other open failure gives Unreadable.
  if (fd.get() < 0) return {errno == ENOENT ? FileFingerprint::State::Missing : FileFingerprint::State::Unreadable};
  struct stat info {};
  // Only a regular file has contents that the program reads as the lists.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (!HashedBySize(static_cast<std::uint64_t>(info.st_size))) return FingerprintOfIdentity(info);
  constexpr std::size_t kChunk = 64 * 1024;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  ContentHash hash;
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.get(), kChunk);
    if (got == 0) return hash.Fingerprint();
    // EINTR loops to read again; any other error gives Unreadable.
    if (got > 0)
      hash.Add(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
    else if (errno != EINTR)
      return {};
  }
}
