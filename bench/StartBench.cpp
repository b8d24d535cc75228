// Start to the first painted main window, each run a fresh process on the
// offscreen platform: the program with the default lists, the program with
// the largest lists, and a minimal Qt Widgets window as the yardstick. The
// time is from the process's start to the end of its window's first paint,
// as the preloaded probe reports it (the `_to_exit_ms` counters add the end
// of the process, which the user does not wait for). The three are run in
// turn within each iteration, so that their ratios come from the same moments
// of a noisy machine; the counters are medians. Their order is shuffled at
// each iteration: a run is measurably cheaper right after some runs than
// after others (what the previous one left in the caches), and a fixed order
// would hand that to one of them every time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "bench/ChildProcess.h"
#include "bench/LargestLists.h"
#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "tests/support/TempFolder.h"

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_StartToFirstPaint(benchmark::State& state) {
  const TempFolder folder;
  const std::string defaults = (folder / "defaults.ini").string();
  const std::string largest = (folder / "largest.ini").string();
  WriteIniFile(defaults, VectorStore(DefaultLists()));
  WriteIniFile(largest, LargestLists());
  const std::string report = (folder / "peak").string();
  const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "LD_PRELOAD=" JARGONIX_FIRST_PAINT_PROBE,
                                                "JARGONIX_PROBE_REPORT=" + report};
  const std::map<std::string, std::vector<std::string>> runs = {
      {"minimal", {JARGONIX_MINIMAL_WINDOW}},
      {"defaults", {JARGONIX_BINARY, "--expressions", defaults}},
      {"largest", {JARGONIX_BINARY, "--expressions", largest}},
  };
  std::map<std::string, std::vector<double>> times, toExit, cpu, memory;
  std::vector<std::string> order;
  for (const auto& run : runs) order.push_back(run.first);
  std::mt19937 shuffler(20261213);  // the same orders from one run of the benchmark to the next
  for (auto _ : state) {
    std::shuffle(order.begin(), order.end(), shuffler);
    for (const std::string& name : order) {
      const std::vector<std::string>& arguments = runs.at(name);
      std::filesystem::remove(report);
      const ChildCost cost = RunChild(arguments, environment);
      double peakKilobytes = 0;
      std::string kilobytes;
      std::int64_t paintedNanoseconds = 0;
      std::ifstream(report) >> peakKilobytes >> kilobytes >> paintedNanoseconds;
      if (!cost.ok || peakKilobytes == 0 || paintedNanoseconds == 0)
        state.SkipWithError(("the " + name + " run failed").c_str());
      const auto painted = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(paintedNanoseconds));
      times[name].push_back(std::chrono::duration<double, std::milli>(painted - cost.started).count());
      toExit[name].push_back(cost.milliseconds);
      cpu[name].push_back(cost.cpuMilliseconds);
      memory[name].push_back(peakKilobytes / 1024);
    }
  }
  for (const auto& [name, arguments] : runs) {
    state.counters[name + "_ms"] = Median(times[name]);
    state.counters[name + "_to_exit_ms"] = Median(toExit[name]);
    state.counters[name + "_cpu_ms"] = Median(cpu[name]);
    state.counters[name + "_MB"] = Median(memory[name]);
  }
  state.counters["program_vs_minimal"] = Median(times["defaults"]) / Median(times["minimal"]);
  state.counters["program_vs_minimal_to_exit"] = Median(toExit["defaults"]) / Median(toExit["minimal"]);
  state.counters["rss_vs_minimal"] = Median(memory["defaults"]) / Median(memory["minimal"]);
  state.counters["largest_vs_defaults"] = Median(times["largest"]) / Median(times["defaults"]);
  // On a busy machine the wall times wait for the processor; the processor
  // times do not.
  state.counters["program_vs_minimal_cpu"] = Median(cpu["defaults"]) / Median(cpu["minimal"]);
  state.counters["largest_vs_defaults_cpu"] = Median(cpu["largest"]) / Median(cpu["defaults"]);
  state.counters["largest_extra_MB"] = Median(memory["largest"]) - Median(memory["defaults"]);
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(41)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
