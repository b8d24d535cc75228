#pragma once
// The expressions file, pipeau.ini: nine sections "[Pipo n]", one expression
// per line, Windows-1252, CR LF line ends.

#include <filesystem>
#include <string>

#include "generator/ExpressionStore.h"

enum class ReadOutcome {
  Read,        // the whole file was read
  Missing,     // there is no such file (a dangling link counts): the lists are untouched
  OpenFailed,  // it exists but could not be opened, or is no regular file: the lists are untouched
  ReadFailed,  // failed after opening: the lists hold what was read before
};

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Read;
  std::string reason;  // why it failed, in French (UTF-8); empty on success
  long line = 0;       // for ReadFailed: the line at which the read stopped, from 1
};

struct WriteResult {
  bool ok = true;
  std::string reason;  // why the file could not be saved, in French (UTF-8)
};

// The longest line the reader takes: the longest expression a list keeps
// (the edit box's limit) and the longest header. A longer line ends the read
// before it is held in memory.
inline constexpr std::size_t kMaxLineLength = 32767;

// Replaces the nine lists with the file's contents. Only a regular file is
// read, and opening never blocks (a pipe or a device is refused).
ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store);

// Writes the nine lists. A new file is written beside the old one, synced and
// moved over it, so that a failure at any point leaves the old file intact.
WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store);

// The exact bytes that WriteIniFile writes.
std::string SerializeLists(const ExpressionStore& store);
