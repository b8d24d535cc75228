#pragma once
// The expressions file, pipeau.ini: nine sections "[Pipo n]", one expression
// per line, Windows-1252, CR LF line ends.

#include <filesystem>
#include <string>

#include "generator/AtomicFile.h"
#include "generator/ExpressionStore.h"
#include "generator/FileFingerprint.h"

enum class ReadOutcome {
  Read,        // the whole file was read
  Missing,     // there is no such file (a dangling link counts): the lists are untouched
  OpenFailed,  // it exists but could not be opened, or is no regular file: the lists are untouched
  ReadFailed,  // failed after opening: the lists hold what was read before
  NoMemory,    // the lists did not fit in the memory available: they are emptied
};

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Read;
  std::string reason;  // why it failed, in French (UTF-8); empty on success
  long line = 0;       // for ReadFailed: the line at which the read stopped, from 1
  // The file was UTF-8 (a byte-order mark, or valid UTF-8 with accented
  // letters in it): its lists are now in the program's text, and a save
  // writes them in the program's format.
  bool readAsUtf8 = false;
  // What the file held as it was read: Missing when there was none,
  // Unreadable when it could not be opened.
  FileFingerprint file{};
};

struct WriteResult {
  bool ok = true;
  std::string reason;      // why the file could not be saved, in French (UTF-8)
  FileFingerprint file{};  // on success, what the file now holds
  // Not written, and the file left as it stands: it appeared meanwhile
  // (Replacement::onlyIfMissing), or it was no longer wanted
  // (Replacement::stillWanted).
  ReplaceResult::Outcome outcome = ReplaceResult::Outcome::Replaced;
};

// The longest line the reader takes: the longest expression a list keeps
// (the edit box's limit) and the longest header. A longer line ends the read
// before it is held in memory.
inline constexpr std::size_t kMaxLineLength = 32767;

// Replaces the nine lists with the file's contents. Only a regular file is
// read, and opening never blocks (a pipe or a device is refused). The file is
// Windows-1252, or UTF-8 when it starts with UTF-8's byte-order mark or is
// valid UTF-8 holding multi-byte sequences (a file of Windows-1252 is so only
// when it holds no accented letter, and then reads the same both ways); an
// expression that Windows-1252 cannot hold fails the read at its line. A
// UTF-16 file fails at its first line.
ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store);

// Writes the nine lists. A new file is written beside the old one, synced and
// moved over it, so that a failure at any point leaves the old file intact.
WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store, const Replacement& how = {});

// The exact bytes that WriteIniFile writes.
std::string SerializeLists(const ExpressionStore& store);
