#include "sound/Sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <map>

#include "sound/SynthesizedClick.h"
#include "sound/WaveFile.h"

namespace {

// Feeds the sink for ever: the current click, then silence. Restart() puts
// the click back at its start, which cuts off one still playing.
class ClickSource final : public QIODevice {
 public:
  explicit ClickSource(QAudioFormat format) : format_(format) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

  void Restart(const std::vector<float>* click) {
    click_ = click;
    position_ = 0;
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* out, qint64 maxSize) override {
    const int channels = format_.channelCount();
    const int sampleBytes = format_.bytesPerSample();
    const qint64 frames = maxSize / (channels * sampleBytes);
    for (qint64 f = 0; f < frames; ++f) {
      float value = 0;
      if (click_ && position_ < click_->size()) value = (*click_)[position_++];
      for (int c = 0; c < channels; ++c) {
        char* sample = out + (f * channels + c) * sampleBytes;
        if (format_.sampleFormat() == QAudioFormat::Float) {
          std::memcpy(sample, &value, sizeof value);
        } else {
          const auto pcm = static_cast<qint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
          std::memcpy(sample, &pcm, sizeof pcm);
        }
      }
    }
    return frames * channels * sampleBytes;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QAudioFormat format_;
  const std::vector<float>* click_ = nullptr;
  std::size_t position_ = 0;
};

}  // namespace

struct AudioSinkPlayer::Stream {
  QAudioFormat format;
  std::unique_ptr<ClickSource> source;
  std::unique_ptr<QAudioSink> sink;
  std::map<std::string, std::vector<float>> clicks;  // by file name, read once
  std::vector<float> builtin;
};

AudioSinkPlayer::AudioSinkPlayer() = default;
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
    stream_ = std::move(stream);
  }
  if (stream_->sink->error() != QAudio::NoError && stream_->sink->error() != QAudio::UnderrunError) {
    silent_ = true;  // the device went away: stay quiet from now on
    stream_.reset();
    return 0;
  }
  auto found = stream_->clicks.find(szWaveFile);
  if (found == stream_->clicks.end())
    found = stream_->clicks.emplace(szWaveFile, ReadWaveFile(szWaveFile, stream_->format.sampleRate())).first;
  stream_->source->Restart(found->second.empty() ? &stream_->builtin : &found->second);
  return 1;
}
