#pragma once
// What the expressions window does without being a window: it loads the
// nine lists from their file, saves them, keeps the unsaved-changes flag and
// builds sentences from them. The store is the window's list models in the
// program, an arena in the print mode, vectors in the tests.

#include <filesystem>
#include <optional>
#include <string>

#include "generator/ExpressionStore.h"
#include "generator/ExpressionsFile.h"
#include "generator/PipeauGenerator.h"

class RandomSource;

// What a load did with the file, for telling the user what went wrong.
struct LoadReport {
  ReadResult read;
  // When the file was missing: the write of the defaults that creates it.
  std::optional<WriteResult> defaultsWritten;

  // Nothing to tell: the file was read, or it was missing and is now written.
  bool WentWell() const {
    return read.outcome == ReadOutcome::Read || (read.outcome == ReadOutcome::Missing && defaultsWritten->ok);
  }
};

class JargonixModel {
 public:
  // Where the lists are before the first load.
  enum class Start {
    AsTheStoreIs,
    // The store starts empty: the built-in defaults go in only when the
    // first load leaves the lists untouched (no file, or one that cannot be
    // opened), and so cost nothing when the file is read.
    WithTheDefaults,
  };
  JargonixModel(ExpressionStore& store, std::filesystem::path iniPath, RandomSource& random,
                Start start = Start::AsTheStoreIs);

  // The non-visual load steps, in order: forget the picks; read the file,
  // writing the lists (the defaults) only when it does not exist; clear the
  // unsaved-changes flag; reseed the random source from the clock. A file
  // that exists but cannot be read is left exactly as it is.
  LoadReport Load();
  // What the latest load did.
  const LoadReport& lastLoad() const { return lastLoad_; }

  // On success the lists hold the file's contents and bModified is false.
  ReadResult ReadIniFile();
  // On success bModified is false; on failure it keeps its value. Writes
  // over whatever the file holds now: ask FileChangedSince() first, or give
  // `how.stillWanted` for a save that must not overwrite a change.
  WriteResult WriteIniFile(const Replacement& how = {});

  // Whether someone changed the file since the lists were last read from it
  // or saved to it: another copy of the program, or a text editor. Only a
  // file that can be read now holds a change to keep: one removed since, or
  // turned into something that cannot be read, has none (a save then loses
  // nothing, or fails and says why); one that could not be read then and can
  // now has one (what it held was never seen).
  bool FileChangedSince() const;
  // What the file holds now, and whether that is such a change.
  FileFingerprint FileNow() const;
  bool IsAChange(const FileFingerprint& now) const;

  void Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison) {
    generator_.Jargonix(szPipeau, bLier, sProbLiaison);
  }
  PipeauGenerator& generator() { return generator_; }
  ExpressionStore& store() { return store_; }

  bool bModified() const { return bModified_; }
  void MarkModified() { bModified_ = true; }

  const std::filesystem::path& iniPath() const { return iniPath_; }

 private:
  ExpressionStore& store_;
  std::filesystem::path iniPath_;
  RandomSource& random_;
  PipeauGenerator generator_;
  bool bModified_ = false;
  bool defaultsPending_;
  LoadReport lastLoad_;
  FileFingerprint knownFile_;
};
