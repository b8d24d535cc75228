// The key click as the typing loop plays it: the time one PlayWave takes on
// the window's thread, and the memory after 100,000 of them; what laying the
// clicks out costs the audio path at the fastest typing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generator/RandomSource.h"
#include "sound/ClickMixer.h"
#include "sound/Sound.h"
#include "sound/SynthesizedClick.h"
#include "sound/WaveFile.h"
#include "tests/support/ReadWaveFile.h"
#include "tests/support/TempFolder.h"
#include "ui/ProgramWindows.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"

namespace {

// A keyclick.wav put beside the benchmark is played; without one, the
// program's own click.
std::string KeyClickBesideTheBenchmark() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "keyclick.wav").string();
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_PlayWave(benchmark::State& state) {
  AudioSinkPlayer player;
  const std::string click = KeyClickBesideTheBenchmark();
  player.PlayWave(click);  // the stream opens at the first click
  QCoreApplication::processEvents();
  const long before = ResidentKilobytes();
  long plays = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.PlayWave(click));
    if (++plays % 64 == 0) QCoreApplication::processEvents();
  }
  state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - before);
  state.counters["device"] = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
}
BENCHMARK(BM_PlayWave)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// A 50 ms click file, 16-bit stereo at 44.1 kHz.
void WriteClickFile(const std::filesystem::path& path) {
  const auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
  };
  const std::string data(44100 / 20 * 4, '\x10');
  const std::string fmt =
      "fmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(44100, 4) + le(44100 * 4, 4) + le(4, 2) + le(16, 2);
  const std::string chunks = fmt + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
  WriteBytes(path, "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks);
}

// What a click file costs on its own: the wave decoder started, the file
// read by libsndfile in it, its answer read.
void BM_ReadWaveFile(benchmark::State& state) {
  const TempFolder folder;
  WriteClickFile(folder / "keyclick.wav");
  for (auto _ : state) {
    const std::vector<float> click = ReadWaveFile((folder / "keyclick.wav").string(), 48000, JARGONIX_WAVE_DECODER);
    if (click.size() != 2400) state.SkipWithError("the click was not read");
  }
}
BENCHMARK(BM_ReadWaveFile)->Unit(benchmark::kMillisecond);

// The first click of a run as the user waits for it, the sound device
// opened: the built-in click (0), a click file read meanwhile (1).
void BM_FirstPlayWave(benchmark::State& state) {
  const TempFolder folder;
  const auto path = folder / (state.range(0) ? "keyclick.wav" : "none.wav");
  if (state.range(0)) WriteClickFile(path);
  for (auto _ : state) {
    auto player = std::make_unique<AudioSinkPlayer>(JARGONIX_WAVE_DECODER);
    benchmark::DoNotOptimize(player->PlayWave(path.string()));
    state.PauseTiming();
    QCoreApplication::processEvents();
    player.reset();
    state.ResumeTiming();
  }
  state.counters["device"] = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
}
BENCHMARK(BM_FirstPlayWave)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

// One pull of 50 ms of 48 kHz stereo audio, as the sound device asks for it,
// with the five clicks of typing at 10 ms a character asked before it.
void BM_ClickMixerPull(benchmark::State& state) {
  constexpr int kRate = 48000;
  const std::vector<float> click = SynthesizedClick(kRate);
  ClickMixer mixer({kRate, 2, ClickMixer::Encoding::Int16});
  std::vector<char> chunk(kRate / 20 * 2 * sizeof(std::int16_t));
  auto now = ClickMixer::Clock::now();
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) mixer.Ask(click, now + std::chrono::milliseconds(10 * i));
    now += std::chrono::milliseconds(50);
    benchmark::DoNotOptimize(mixer.Pull(chunk.data(), chunk.size(), now));
  }
}
BENCHMARK(BM_ClickMixerPull)->Unit(benchmark::kMicrosecond);

// The whole tick in character mode, click on, typing into the built-in
// window: the median and the worst tick, and the memory over the run.
void BM_TickWithClick(benchmark::State& state) {
  const TempFolder folder;
  const auto ini = folder / "pipeau.ini";
  HostRegistry& registry = Registry::Real();
  RegisterBuiltinHost(registry);
  registry.Choose("builtin");
  ProgramWindows program(registry, ini, KeyClickBesideTheBenchmark());
  frmMain& main = program.main();
  main.Form_Load();
  main.cmdGo_Click();
  main.Timer1.stop();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  const long before = ResidentKilobytes();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    main.Timer1_Timer();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    main.Timer1.stop();
    QApplication::processEvents();
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - before);
  program.forms().UnloadJargonix(Forms::UnloadReason::Session);
}
BENCHMARK(BM_TickWithClick)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
