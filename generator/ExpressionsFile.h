#pragma once
// The expressions file, pipeau.ini: nine sections "[Pipo n]", one expression
// per line, Windows-1252, CR LF line ends.

#include <filesystem>
#include <string>

#include "generator/ExpressionStore.h"

enum class ReadOutcome {
  Read,        // the whole file was read
  OpenFailed,  // could not be opened: the lists are untouched
  ReadFailed,  // failed after opening: the lists hold what was read before
};

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Read;
  std::string reason;  // why it failed, for diagnostics; empty on success
};

struct WriteResult {
  bool ok = true;
  std::string reason;  // the system's reason when the file could not be saved
};

// Replaces the nine lists with the file's contents.
ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store);

// Writes the nine lists. A new file is written beside the old one, synced and
// moved over it, so that a failure at any point leaves the old file intact.
WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store);

// The exact bytes that WriteIniFile writes.
std::string SerializeLists(const ExpressionStore& store);
