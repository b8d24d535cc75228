// The key click player on a real sound server (a null sink of the test's
// own): its stream is suspended after a silence and at Rest, which lets the
// program and the server sleep, and the next click is still heard, recorded
// from the sink's monitor.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "sound/Sound.h"
#include "sound/WaveFile.h"
#include "tests/support/NullSink.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the event loop (the sink's pulls, the player's timer) for `ms`.
void RunFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The loudest sample in what the sink played during `ms` after `act`.
int LoudestHeard(const NullSink& sink, int ms, const std::function<void()>& act) {
  QProcess recorder;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(sink.server()));
  environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
  recorder.setProcessEnvironment(environment);
  recorder.start(QStringLiteral("parec"),
                 {QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--channels=1"), QStringLiteral("--rate=44100"), QStringLiteral("--latency-msec=10")});
  EXPECT_TRUE(recorder.waitForStarted()) << "parec (pulseaudio-utils) is missing";
  RunFor(300);  // the recording under way
  act();
  RunFor(ms);
  recorder.terminate();
  recorder.waitForFinished();
  const QByteArray audio = recorder.readAllStandardOutput();
  int loudest = 0;
  for (qsizetype at = 0; at + 1 < audio.size(); at += 2) {
    std::int16_t sample;
    std::memcpy(&sample, audio.constData() + at, sizeof sample);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest;
}

bool Corked(const NullSink& sink) { return sink.Pactl("list sink-inputs").find("Corked: yes") != std::string::npos; }

TEST(AudioSinkPlayer, RestsAfterASilenceAndAtRestAndTheNextClickIsHeard) {
  const NullSink sink;
  ASSERT_TRUE(sink.ready()) << "no PulseAudio server (tools/install-deps installs it)";
  // Before the first use of Qt's audio, which connects once per process.
  qputenv("PULSE_SERVER", QByteArray::fromStdString(sink.server()));
  const std::string noFile = "/nonexistent/keyclick.wav";  // the built-in click

  AudioSinkPlayer player;
  ASSERT_EQ(player.PlayWave(noFile), 1);
  EXPECT_FALSE(player.resting());
  RunFor(200);
  ASSERT_EQ(sink.SinkInputs().empty(), false) << "no stream opened";
  EXPECT_FALSE(Corked(sink));

  // A silence: suspended on its own, as the server sees it too.
  RunFor(AudioSinkPlayer::kSilenceBeforeRestMs + 300);
  EXPECT_TRUE(player.resting());
  EXPECT_TRUE(Corked(sink));
  EXPECT_EQ(LoudestHeard(sink, 300, [] {}), 0) << "nothing plays while it rests";

  // The next click resumes it, and is heard.
  EXPECT_GT(LoudestHeard(sink, 500, [&] { EXPECT_EQ(player.PlayWave(noFile), 1); }), 3000);
  EXPECT_FALSE(player.resting());
  EXPECT_FALSE(Corked(sink));

  // Rest (Stop, Pause, the click switched off): suspended at once; a click
  // after it is heard too.
  player.Rest();
  EXPECT_TRUE(player.resting());
  EXPECT_TRUE(Corked(sink));
  EXPECT_GT(LoudestHeard(sink, 500, [&] { player.PlayWave(noFile); }), 3000);
  EXPECT_FALSE(player.resting());
}

// A wave of 16-bit samples at 44.1 kHz for `ms`: a 441 Hz square wave of
// the given height.
std::string QuietWave(std::int16_t height, int ms) {
  const auto le = [](std::uint32_t number, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(number >> (8 * i));
    return out;
  };
  std::string data;
  for (int i = 0; i < 44100 * ms / 1000; ++i) data += le(static_cast<std::uint16_t>(i / 50 % 2 ? height : -height), 2);
  const std::string chunks = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) + le(88200, 4) + le(2, 2) +
                             le(16, 2) + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
  return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// A click file is heard once the wave decoder has read it, the built-in
// click meanwhile; a file that libsndfile never finishes opening holds
// nothing up and gives the built-in click.
TEST(AudioSinkPlayer, PlaysTheClickFileOnceReadAndNeverWaitsForIt) {
  const NullSink sink;
  ASSERT_TRUE(sink.ready()) << "no PulseAudio server (tools/install-deps installs it)";
  qputenv("PULSE_SERVER", QByteArray::fromStdString(sink.server()));
  const TempFolder folder;
  const std::string quiet = (folder / "quiet.wav").string(), hanging = (folder / "hanging.wav").string();
  WriteBytes(quiet, QuietWave(1500, 100));
  WriteBytes(hanging,
             std::string("RIFF\x06\x60\x16\x9dWAVELIST\x00\x01\xff\xff\xff\xff\xff\xab\xf7\xff\xff\xff\x3c", 29));

  AudioSinkPlayer player(JARGONIX_WAVE_DECODER);
  EXPECT_EQ(player.PlayWave(quiet), 1);  // the built-in click while the file is read
  // A new stream starts late, with that click: heard out before listening.
  RunFor(1000);
  LoudestHeard(sink, 1000, [] {});
  const int heard = LoudestHeard(sink, 1000, [&] { player.PlayWave(quiet); });
  EXPECT_GT(heard, 1000);
  EXPECT_LT(heard, 2000) << "the built-in click, not the file's";

  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(player.PlayWave(hanging), 1);
    RunFor(100);
  }
  EXPECT_LT(clock.elapsed(), 2000 + kMaxDecodeMilliseconds) << "a click waited for the decoder";
  EXPECT_GT(LoudestHeard(sink, 1000, [&] { player.PlayWave(hanging); }), 3000) << "the built-in click";
}

}  // namespace
