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
  report.read = ReadIniFile();
  // A store that starts empty takes the defaults where the file gave no lists.
  if (defaultsPending_ &&
      (report.read.outcome == ReadOutcome::Missing || report.read.outcome == ReadOutcome::OpenFailed))
    CopyLists(VectorStore(DefaultLists()), store_);
  // Lists too large for the memory were emptied to give it back: the
  // program goes on with the defaults, as when the file cannot be opened.
  if (report.read.outcome == ReadOutcome::NoMemory) CopyLists(VectorStore(DefaultLists()), store_);
  defaultsPending_ = false;
  // Only a missing file gets the defaults written into it. One that cannot be
  // opened (no permission, too many open files, a disk error) or that failed
  // half way keeps its contents: the user's lists may all be in it.
  if (report.read.outcome == ReadOutcome::Missing) report.defaultsWritten = WriteIniFile();
  bModified_ = false;
  random_.SeedFromClock();
  lastLoad_ = report;
  return report;
}

ReadResult JargonixModel::ReadIniFile() {
  ReadResult result = ::ReadIniFile(iniPath_, store_);
  if (result.outcome == ReadOutcome::Read) bModified_ = false;
  switch (result.outcome) {
    case ReadOutcome::Missing:
      knownFile_ = {FileFingerprint::State::Missing};
      break;
    case ReadOutcome::OpenFailed:
      knownFile_ = {FileFingerprint::State::Unreadable};
      break;
    default:
      knownFile_ = result.file;
  }
  return result;
}

WriteResult JargonixModel::WriteIniFile() {
  WriteResult result = ::WriteIniFile(iniPath_, store_);
  if (result.ok) {
    bModified_ = false;
    knownFile_ = result.file;
  }
  return result;
}

bool JargonixModel::FileChangedSince() const {
  const FileFingerprint now = FingerprintOfFile(iniPath_);
  return now.state == FileFingerprint::State::Content && now != knownFile_;
}
