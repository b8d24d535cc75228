#include "sound/Sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "sound/ClickMixer.h"
#include "sound/SynthesizedClick.h"
#include "sound/WaveFile.h"

namespace {

// Feeds the sink while it plays: the clicks asked, each where the mixer puts it,
// and silence between them. The sink pulls on the thread that made it, the
// one that asks the clicks; the lock costs nothing then and keeps the mixer
// whole with a sink that pulls from a thread of its own.
class ClickSource final : public QIODevice {
 public:
  explicit ClickSource(const QAudioFormat& format)
      : mixer_({format.sampleRate(), format.channelCount(),
                format.sampleFormat() == QAudioFormat::Float ? ClickMixer::Encoding::Float
                                                             : ClickMixer::Encoding::Int16}) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  void Ask(const std::vector<float>& click) {
    const std::lock_guard lock(mutex_);
    mixer_.Ask(click, ClickMixer::Clock::now());
  }
  bool Silent() {
    const std::lock_guard lock(mutex_);
    return mixer_.Silent();
  }
  void Rest() {
    const std::lock_guard lock(mutex_);
    mixer_.Rest();
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* out, qint64 maxSize) override {
    const std::lock_guard lock(mutex_);
    return static_cast<qint64>(
        mixer_.Pull(out, static_cast<std::size_t>(std::max<qint64>(maxSize, 0)), ClickMixer::Clock::now()));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::mutex mutex_;
  ClickMixer mixer_;
};

}  // namespace

// The clicks come first: the source points into them, so they go last.
struct AudioSinkPlayer::Stream {
  QAudioFormat format;
  std::map<std::string, std::vector<float>> clicks;  // by file name, read once
  // The click files the wave decoder still reads: the built-in click plays
  // meanwhile, so that neither a slow start of the decoder nor a file it
  // never finishes holds the typing up.
  std::map<std::string, std::unique_ptr<WaveDecoding>> reading;
  std::vector<float> builtin;
  std::unique_ptr<ClickSource> source;
  std::unique_ptr<QAudioSink> sink;
  QTimer silence;  // single shot, from the last click
};

AudioSinkPlayer::AudioSinkPlayer(std::filesystem::path waveDecoder) : waveDecoder_(std::move(waveDecoder)) {}
AudioSinkPlayer::~AudioSinkPlayer() {
  if (stream_ && stream_->sink) stream_->sink->stop();
}

int AudioSinkPlayer::PlayWave(const std::string& szWaveFile) {
  if (silent_) return 0;
  if (!stream_) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format = device.preferredFormat();
    if (device.isNull() ||
        (format.sampleFormat() != QAudioFormat::Int16 && format.sampleFormat() != QAudioFormat::Float)) {
      format.setSampleFormat(QAudioFormat::Int16);
    }
    if (device.isNull() || !device.isFormatSupported(format)) {
      silent_ = true;
      return 0;
    }
    auto stream = std::make_unique<Stream>();
    stream->format = format;
    stream->builtin = SynthesizedClick(format.sampleRate());
    stream->source = std::make_unique<ClickSource>(format);
    stream->sink = std::make_unique<QAudioSink>(device, format);
    stream->sink->start(stream->source.get());
    if (stream->sink->error() != QAudio::NoError) {
      silent_ = true;
      return 0;
    }
    stream->silence.setSingleShot(true);
    stream->silence.setInterval(kSilenceBeforeRestMs);
    QObject::connect(&stream->silence, &QTimer::timeout, [this] { RestIfSilent(); });
    stream_ = std::move(stream);
  }
  if (stream_->sink->error() != QAudio::NoError && stream_->sink->error() != QAudio::UnderrunError) {
    silent_ = true;  // the device went away: stay quiet from now on
    stream_.reset();
    return 0;
  }
  if (stream_->sink->state() == QAudio::SuspendedState) {
    stream_->source->Rest();  // the click comes in the first pull, not a rest later
    stream_->sink->resume();
  }
  const std::vector<float>& click = ClickOf(szWaveFile);
  stream_->source->Ask(click.empty() ? stream_->builtin : click);
  stream_->silence.start();
  return 1;
}

const std::vector<float>& AudioSinkPlayer::ClickOf(const std::string& szWaveFile) {
  const auto found = stream_->clicks.find(szWaveFile);
  if (found != stream_->clicks.end()) return found->second;
  std::unique_ptr<WaveDecoding>& reading = stream_->reading[szWaveFile];
  if (!reading) reading = std::make_unique<WaveDecoding>(szWaveFile, waveDecoder_);
  std::optional<std::vector<float>> click = reading->TryClick(stream_->format.sampleRate());
  if (!click) return stream_->builtin;  // until the file is read
  stream_->reading.erase(szWaveFile);
  return stream_->clicks.emplace(szWaveFile, std::move(*click)).first->second;
}

void AudioSinkPlayer::Rest() {
  if (!stream_ || stream_->sink->state() == QAudio::SuspendedState) return;
  stream_->silence.stop();
  stream_->sink->suspend();
  stream_->source->Rest();
}

void AudioSinkPlayer::RestIfSilent() {
  // A long click file may still be playing: its end is waited for.
  if (stream_->source->Silent())
    Rest();
  else
    stream_->silence.start();
}

bool AudioSinkPlayer::resting() const { return stream_ && stream_->sink->state() == QAudio::SuspendedState; }
