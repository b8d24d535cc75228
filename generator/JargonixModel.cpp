#include "generator/JargonixModel.h"

#include "generator/RandomSource.h"

JargonixModel::JargonixModel(ExpressionStore& store, std::filesystem::path iniPath, RandomSource& random)
    : store_(store), iniPath_(std::move(iniPath)), random_(random), generator_(store, random) {}

ReadResult JargonixModel::Load() {
  generator_.ForgetPicks();
  const ReadResult read = ReadIniFile();
  // Only a file that could not be opened is replaced; one that failed half
  // way keeps its contents for the user to mend.
  if (read.outcome == ReadOutcome::OpenFailed) WriteIniFile();
  bModified_ = false;
  random_.SeedFromClock();
  return read;
}

ReadResult JargonixModel::ReadIniFile() {
  ReadResult result = ::ReadIniFile(iniPath_, store_);
  if (result.outcome == ReadOutcome::Read) bModified_ = false;
  return result;
}

WriteResult JargonixModel::WriteIniFile() {
  WriteResult result = ::WriteIniFile(iniPath_, store_);
  if (result.ok) bModified_ = false;
  return result;
}
