#pragma once
// What a file held when the program last read or wrote it, to tell later
// whether someone changed it since: another copy of the program, or a text
// editor. Taken from the contents, not from the file's dates: a date has
// the resolution of the file system's clock tick (two seconds on FAT and
// some network shares) and tools set it back (cp -p, rsync -t, archives),
// so two saves within one tick, or a copy of an old file, would pass for no
// change; and a file touched but not changed is no change to the lists.

#include <cstdint>
#include <filesystem>
#include <string_view>

struct XXH3_state_s;

struct FileFingerprint {
  enum class State {
    Missing,     // there was no file
    Unreadable,  // there was one, but it could not be read: nothing is known of it
    Content,     // its bytes were read: their size and hash
  };
  State state = State::Unreadable;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  bool operator==(const FileFingerprint&) const = default;
};

// A 64-bit hash (xxHash's XXH3) of a byte stream fed in pieces of any size:
// the same bytes give the same hash however they were cut. Not
// cryptographic: it tells changes apart, it does not resist someone who
// wants two files alike.
class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(const ContentHash&) = delete;
  ContentHash& operator=(const ContentHash&) = delete;
  void Add(std::string_view bytes);
  FileFingerprint Fingerprint() const;

 private:
  XXH3_state_s* state_;
  std::uint64_t total_ = 0;
};

FileFingerprint FingerprintOfBytes(std::string_view bytes);

// Past this size a file is told by its identity and dates instead of its
// bytes: no lists that anyone edits come near it, and reading gigabytes at
// each save would be a wait for nothing.
inline constexpr std::uint64_t kLargestHashedFile = 256ULL * 1024 * 1024;

struct stat;
// Whether a file of this size is told by its bytes.
inline bool HashedBySize(std::uint64_t size) { return size <= kLargestHashedFile; }
// The fingerprint of a file past kLargestHashedFile.
FileFingerprint FingerprintOfIdentity(const struct stat& info);

// Reads the file as it is now (following symbolic links).
FileFingerprint FingerprintOfFile(const std::filesystem::path& path);
