#include "generator/JargonixModel.h"

#include "generator/AtomicFile.h"
#include "generator/DefaultLists.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"

JargonixModel::JargonixModel(ExpressionStore& store, std::filesystem::path iniPath, RandomSource& random, Start start)
    : store_(store),
      iniPath_(std::move(iniPath)),
      random_(random),
      generator_(store, random),
      defaultsPending_(start == Start::WithTheDefaults) {}

LoadReport JargonixModel::Load() {
  generator_.ForgetPicks();
  // What saves killed half way left beside the file goes first.
  RemoveAbandonedTemporaries(iniPath_);
  LoadReport report;
  // A file that another copy of the program creates between our read and
  // our write of the defaults is read instead: it is never replaced.
  for (int attempt = 0; attempt < 2; ++attempt) {
    report = {};
    report.read = ReadIniFile();
    // A store that starts empty takes the defaults where the file gave no lists.
    if (defaultsPending_ &&
        (report.read.outcome == ReadOutcome::Missing || report.read.outcome == ReadOutcome::OpenFailed))
      CopyLists(VectorStore(DefaultLists()), store_);
    // Lists too large for the memory were emptied to give it back: the
    // program goes on with the defaults, as when the file cannot be opened.
    if (report.read.outcome == ReadOutcome::NoMemory) CopyLists(VectorStore(DefaultLists()), store_);
    // Only a missing file gets the defaults written into it. One that cannot be
    // opened (no permission, too many open files, a disk error) or that failed
    // half way keeps its contents: the user's lists may all be in it.
    if (report.read.outcome != ReadOutcome::Missing) break;
    Replacement onlyIfMissing;
    onlyIfMissing.onlyIfMissing = true;
    report.defaultsWritten = WriteIniFile(onlyIfMissing);
    if (report.defaultsWritten->outcome != ReplaceResult::Outcome::FileAppeared) break;
  }
  defaultsPending_ = false;
  bModified_ = false;
  random_.SeedFromClock();
  lastLoad_ = report;
  return report;
}

ReadResult JargonixModel::ReadIniFile() {
  ReadResult result = ::ReadIniFile(iniPath_, store_);
  if (result.outcome == ReadOutcome::Read) bModified_ = false;
  knownFile_ = result.file;
  return result;
}

WriteResult JargonixModel::WriteIniFile(const Replacement& how) {
  WriteResult result = ::WriteIniFile(iniPath_, store_, how);
  if (result.ok) {
    bModified_ = false;
    knownFile_ = result.file;
  }
  return result;
}

bool JargonixModel::FileChangedSince() const { return IsAChange(FileNow()); }

FileFingerprint JargonixModel::FileNow() const { return FingerprintOfFile(iniPath_); }

bool JargonixModel::IsAChange(const FileFingerprint& now) const {
  return now.state == FileFingerprint::State::Content && now != knownFile_;
}
