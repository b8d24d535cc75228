#pragma once
// Fakes for the sound player and the link opener: they record what the
// program asked of them.

#include <QUrl>
#include <string>
#include <vector>

#include "sound/Sound.h"
#include "ui/LinkOpener.h"

class RecordingSound final : public SoundPlayer {
 public:
  std::vector<std::string> played;
  int rests = 0;
  bool noDevice = false;  // then nothing is started, as without a sound device
  int PlayWave(const std::string& file) override {
    played.push_back(file);
    return noDevice ? 0 : 1;
  }
  void Rest() override { ++rests; }
};

class RecordingLink final : public LinkOpener {
 public:
  std::vector<QUrl> opened;
  void Open(const QUrl& url) override { opened.push_back(url); }
};
