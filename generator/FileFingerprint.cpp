#include "generator/FileFingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

// Four lanes of multiply-rotate rounds over 32-byte stripes, in the manner of
// XXH64: several gigabytes a second, so that the lists' largest file (10 MB)
// costs about a millisecond at each load and save.

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

std::uint64_t Load64(const unsigned char* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t input) {
  lane += input * kPrime2;
  return std::rotl(lane, 31) * kPrime1;
}

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ (hash >> 32);
}

}  // namespace

ContentHash::ContentHash() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1}, pending_{} {}

void ContentHash::AddStripe(const unsigned char* stripe) {
  for (std::size_t lane = 0; lane < 4; ++lane) lanes_[lane] = Round(lanes_[lane], Load64(stripe + 8 * lane));
}

void ContentHash::Add(std::string_view bytes) {
  total_ += bytes.size();
  auto data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  if (pendingSize_ > 0) {
    const std::size_t taken = std::min(size, kStripe - pendingSize_);
    std::memcpy(pending_ + pendingSize_, data, taken);
    pendingSize_ += taken;
    data += taken;
    size -= taken;
    if (pendingSize_ < kStripe) return;
    AddStripe(pending_);
    pendingSize_ = 0;
  }
  for (; size >= kStripe; data += kStripe, size -= kStripe) AddStripe(data);
  std::memcpy(pending_, data, size);
  pendingSize_ = size;
}

FileFingerprint ContentHash::Fingerprint() const {
  std::uint64_t hash =
      std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
  for (const std::uint64_t lane : lanes_) hash = (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
  hash += total_;
  for (std::size_t i = 0; i < pendingSize_; ++i) hash = std::rotl(hash ^ (pending_[i] * kPrime5), 11) * kPrime1;
  return {FileFingerprint::State::Content, total_, Mix(hash)};
}

FileFingerprint FingerprintOfBytes(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Fingerprint();
}

FileFingerprint FingerprintOfIdentity(const struct stat& info) {
  ContentHash hash;
  const std::uint64_t fields[] = {
      static_cast<std::uint64_t>(info.st_dev),         static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::uint64_t>(info.st_mtim.tv_sec), static_cast<std::uint64_t>(info.st_mtim.tv_nsec),
      static_cast<std::uint64_t>(info.st_ctim.tv_sec), static_cast<std::uint64_t>(info.st_ctim.tv_nsec)};
  hash.Add(std::string_view(reinterpret_cast<const char*>(fields), sizeof fields));
  FileFingerprint result = hash.Fingerprint();
  result.size = static_cast<std::uint64_t>(info.st_size);
  return result;
}

FileFingerprint FingerprintOfFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {errno == ENOENT ? FileFingerprint::State::Missing : FileFingerprint::State::Unreadable};
  FileFingerprint result;
  struct stat info {};
  // Only a regular file has contents that the program reads as the lists.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !HashedBySize(static_cast<std::uint64_t>(info.st_size))) {
    result = FingerprintOfIdentity(info);
  } else if (S_ISREG(info.st_mode)) {
    constexpr std::size_t kChunk = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
    ContentHash hash;
    for (;;) {
      const ssize_t got = ::read(fd, buffer.get(), kChunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      if (got == 0) {
        result = hash.Fingerprint();
        break;
      }
      hash.Add(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
    }
  }
  ::close(fd);
  return result;
}
