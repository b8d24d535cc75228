#include "sound/WaveFile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

extern char** environ;

namespace {

// Below it, a "wave" is more likely a broken header than a sound; above it,
// no sound card plays.
constexpr std::uint32_t kLowestRate = 1000;
constexpr std::uint32_t kHighestRate = 1'000'000;
// The longest answer the decoder may give.
constexpr std::size_t kLongestAnswer =
    sizeof(DecodedWaveHeader) + sizeof(float) * (kHighestRate * kMaxClickMilliseconds / 1000 + 1);

}  // namespace

WaveDecoding::WaveDecoding(const std::string& path, const std::filesystem::path& decoder)
    : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxDecodeMilliseconds)) {
  if (decoder.empty()) return;
  // Opened without waiting, as a pipe or a device would make it wait, then
  // refused unless it is a regular file.
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return;
  struct stat info {};
  int ends[2] = {-1, -1};
  if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && ::pipe2(ends, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, file, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // libsndfile's MPEG reader talks about what it skips.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = decoder.string();
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
      decoder_ = pid;
      answerPipe_ = ends[0];
    } else {
      ::close(ends[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
  }
  ::close(file);
}

WaveDecoding::~WaveDecoding() {
  if (answerPipe_ >= 0) ::close(answerPipe_);
  if (decoder_ == 0) return;
  ::kill(decoder_, SIGKILL);
  while (::waitpid(decoder_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool WaveDecoding::Read(std::chrono::milliseconds wait) {
  if (decoder_ == 0) return true;
  const auto until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  bool whole = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    pollfd ready{answerPipe_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0 && std::chrono::steady_clock::now() < deadline_) return false;  // still reading
    if (polled <= 0) break;
    char chunk[65536];
    const ssize_t got = ::read(answerPipe_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    answer_.append(chunk, static_cast<std::size_t>(got));
    if (answer_.size() > kLongestAnswer) break;
  }
  // Whole, or given up: too long, too late, unreadable.
  if (!whole) ::kill(decoder_, SIGKILL);
  int status = 0;
  while (::waitpid(decoder_, &status, 0) < 0 && errno == EINTR) {
  }
  decoder_ = 0;
  ended_ = whole && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

std::optional<std::vector<float>> WaveDecoding::TryClick(int sampleRate) {
  if (!Read(std::chrono::milliseconds(0))) return std::nullopt;
  return ended_ ? ClickFromDecoded(answer_, sampleRate) : std::vector<float>();
}

std::vector<float> WaveDecoding::Click(int sampleRate) {
  while (!Read(std::chrono::milliseconds(kMaxDecodeMilliseconds))) {
  }
  return ended_ ? ClickFromDecoded(answer_, sampleRate) : std::vector<float>();
}

std::vector<float> ClickFromDecoded(std::string_view answer, int sampleRate) {
  DecodedWaveHeader header{};
  if (sampleRate < 1 || answer.size() < sizeof header) return {};
  std::memcpy(&header, answer.data(), sizeof header);
  if (header.rate < kLowestRate || header.rate > kHighestRate) return {};
  answer.remove_prefix(sizeof header);

  const std::size_t frames = answer.size() / sizeof(float);
  const auto outRate = static_cast<std::size_t>(sampleRate);
  const std::size_t inRate = header.rate;
  const std::size_t outFrames =
      std::min(frames * outRate / inRate, outRate * static_cast<std::size_t>(kMaxClickMilliseconds) / 1000);
  std::vector<float> samples(outFrames);
  // Nearest-sample conversion: enough for a click.
  for (std::size_t i = 0; i < outFrames; ++i) {
    float value = 0;
    std::memcpy(&value, answer.data() + (i * inRate / outRate) * sizeof(float), sizeof value);
    samples[i] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  }
  return samples;
}

std::vector<float> ReadWaveFile(const std::string& path, int sampleRate, const std::filesystem::path& decoder) {
  return WaveDecoding(path, decoder).Click(sampleRate);
}
