// How fast sentences come, how fast the largest expressions file loads and
// saves, and how long the whole print mode takes as a process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/LargestLists.h"

#include "generator/ArenaStore.h"
#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "tests/support/GeneratorSentences.h"
#include "tests/support/TempFolder.h"

namespace {

void BM_SentencesFromTheDefaults(benchmark::State& state) {
  VectorStore store{DefaultLists()};
  ClockSeededRandom random;
  random.FixSeed(1);
  PipeauGenerator generator(store, random);
  std::int32_t count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NextSentence(generator, count++));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SentencesFromTheDefaults);

// Into the window's tests' store and into the print mode's.
template <class Store>
void BM_ReadLargestFile(benchmark::State& state) {
  const TempFolder folder;
  const std::string file = (folder / "largest.ini").string();
  WriteIniFile(file, LargestLists());
  for (auto _ : state) {
    Store store;
    if (ReadIniFile(file, store).outcome != ReadOutcome::Read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(store.Count(8));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK_TEMPLATE(BM_ReadLargestFile, VectorStore)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReadLargestFile, ArenaStore)->Unit(benchmark::kMillisecond);

// Wall time, with the two waits for the disk (the new file, then its
// folder).
void BM_SaveLargestFile(benchmark::State& state) {
  const TempFolder folder;
  const std::string file = (folder / "largest.ini").string();
  const VectorStore store = LargestLists();
  WriteIniFile(file, store);  // replacing an existing file, as OK does
  for (auto _ : state)
    if (!WriteIniFile(file, store).ok) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveLargestFile)->Unit(benchmark::kMillisecond)->UseRealTime();

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The same as a user pays them: a fresh process that reads the largest file,
// and one that reads it and saves it. A warm loop in one process reuses its
// memory and hides most of the cost of a first read. The two runs take
// turns; the save's own cost is their difference. Counters are medians.
void BM_LargestFileInAFreshProcess(benchmark::State& state) {
  const TempFolder folder;
  const std::string file = (folder / "largest.ini").string();
  WriteIniFile(file, LargestLists());
  std::vector<double> read, resave;
  for (auto _ : state) {
    const ChildCost reading = RunChild({JARGONIX_FILE_TOOL, "read", file});
    const ChildCost resaving = RunChild({JARGONIX_FILE_TOOL, "resave", file});
    if (!reading.ok || !resaving.ok) state.SkipWithError("the file tool failed");
    read.push_back(reading.milliseconds);
    resave.push_back(resaving.milliseconds);
  }
  state.counters["read_ms"] = Median(read);
  state.counters["read_and_save_ms"] = Median(resave);
  state.counters["save_ms"] = Median(resave) - Median(read);
}
BENCHMARK(BM_LargestFileInAFreshProcess)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

// word-jargonix --print N >/dev/null, start to exit, with the default lists
// (second argument 0) or the largest ones (1).
void BM_PrintModeProcess(benchmark::State& state) {
  const TempFolder folder;
  const std::string ini = (folder / "pipeau.ini").string();
  if (state.range(1) != 0) WriteIniFile(ini, LargestLists());
  const std::string count = std::to_string(state.range(0));
  for (auto _ : state)
    if (!RunChild({JARGONIX_BINARY, "--print", count, "--expressions", ini}).ok)
      state.SkipWithError("word-jargonix failed");
}
BENCHMARK(BM_PrintModeProcess)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
