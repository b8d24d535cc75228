// How fast sentences come, how fast the largest expressions file loads and
// saves, and how long the whole print mode takes as a process.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "tests/support/TempFolder.h"

extern char** environ;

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

VectorStore LargestLists() {
  VectorStore store;
  for (int list = 0; list < ExpressionStore::kListCount; ++list)
    for (int k = 0; k < ExpressionStore::kMaxExpressions; ++k)
      store.Append(list, "expression num\xE9ro " + std::to_string(k) + " de la liste");
  return store;
}

void BM_ReadLargestFile(benchmark::State& state) {
  const TempFolder folder;
  const auto file = folder / "pipeau.ini";
  WriteIniFile(file, LargestLists());
  for (auto _ : state) {
    VectorStore store;
    if (ReadIniFile(file, store).outcome != ReadOutcome::Read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(store.Count(8));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ReadLargestFile)->Unit(benchmark::kMillisecond);

// Replacing an existing file, as OK in the expressions window does.
void BM_WriteLargestFile(benchmark::State& state) {
  const TempFolder folder;
  const auto file = folder / "pipeau.ini";
  const VectorStore store = LargestLists();
  WriteIniFile(file, store);
  for (auto _ : state)
    if (!WriteIniFile(file, store).ok) state.SkipWithError("write failed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_WriteLargestFile)->Unit(benchmark::kMillisecond);

// word-jargonix --print 100000 >/dev/null, start to exit.
void BM_PrintModeProcess(benchmark::State& state) {
  const TempFolder folder;
  const std::string ini = (folder / "pipeau.ini").string();
  const std::string count = std::to_string(state.range(0));
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {JARGONIX_BINARY, "--print", count.c_str(), "--expressions", ini.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, JARGONIX_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      state.SkipWithError("cannot start word-jargonix");
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("word-jargonix failed");
  }
}
BENCHMARK(BM_PrintModeProcess)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
