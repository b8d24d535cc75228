/*
 * Starts the wave decoder as a child process that reads the click file on its standard input and
 * writes into an in-memory file, then checks and resamples what it wrote. The WaveDecoding
 * constructor starts the child. TryClick is polled without blocking until it returns a value,
 * killing the child once its deadline has passed. Kill, also run by the destructor, reaps a child
 * that is still running. TryClick hands the bytes it reads back to ClickFromDecoded.
 */
#include "sound/WaveFile.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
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
// This rate also bounds kLongestAnswer: the 4-byte header plus 1 000 001 floats, which is 4 000
// 008 bytes.
constexpr std::uint32_t kHighestRate = 1'000'000;
// The longest answer the decoder may give.
constexpr std::size_t kLongestAnswer =
    sizeof(DecodedWaveHeader) + sizeof(float) * (kHighestRate * kMaxClickMilliseconds / 1000 + 1);

}  // namespace

WaveDecoding::WaveDecoding(const std::string& path, const std::filesystem::path& decoder)
    : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxDecodeMilliseconds)) {
  // With no decoder, decoder_ stays 0, so TryClick returns an empty click at once and the built-in
  // click is kept.
  if (decoder.empty()) return;
  // Opened without waiting, as a pipe or a device would make it wait, then
  // refused unless it is a regular file.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  answer_.reset(::memfd_create("keyclick", MFD_CLOEXEC));
  if (answer_.get() < 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets the file and the answer as its descriptors 0 and 1 through dup2, which leaves
  // them open across exec while the close-on-exec originals are not inherited.
  posix_spawn_file_actions_adddup2(&actions, file.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, answer_.get(), STDOUT_FILENO);
  // libsndfile's MPEG reader talks about what it skips.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = decoder.string();
  char* argv[] = {program.data(), nullptr};
  // A failed spawn leaves decoder_ at 0, which TryClick reads as a decoder that gave no click.
  if (posix_spawn(&decoder_, program.c_str(), &actions, nullptr, argv, environ) != 0) decoder_ = 0;
  posix_spawn_file_actions_destroy(&actions);
}

void WaveDecoding::Kill() {
  if (decoder_ == 0) return;
  ::kill(decoder_, SIGKILL);
  // Reaps the killed child, retrying when a signal interrupts the wait, so that no zombie is left.
  while (::waitpid(decoder_, nullptr, 0) < 0 && errno == EINTR) {
  }
  decoder_ = 0;
}

std::optional<std::vector<float>> WaveDecoding::TryClick(int sampleRate) {
  if (decoder_ == 0) return std::vector<float>();
  int status = 0;
  const pid_t ended = ::waitpid(decoder_, &status, WNOHANG);
  // With WNOHANG, waitpid returns 0 while the child still runs; before the deadline that means
  // there is no answer yet.
  if (ended == 0 && std::chrono::steady_clock::now() < deadline_) return std::nullopt;  // still reading
  if (ended == 0) Kill();                                                               // too late: no answer
  // Cleared on every path past this point, so any later call returns an empty click.
  decoder_ = 0;
  struct stat answer {};
  // Only a child that exited on its own with status 0, and left an answer no longer than
  // kLongestAnswer, is read. A waitpid error, a kill or a signal all give the empty click.
  if (ended <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || ::fstat(answer_.get(), &answer) != 0 ||
      static_cast<std::size_t>(answer.st_size) > kLongestAnswer)
    return std::vector<float>();
  std::string bytes(static_cast<std::size_t>(answer.st_size), '\0');
  // Reads from offset 0 because the child's writes moved the shared file offset to the end.
  if (::pread(answer_.get(), bytes.data(), bytes.size(), 0) != answer.st_size) return std::vector<float>();
  return ClickFromDecoded(bytes, sampleRate);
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
  // For example, 11025 frames at 22050 Hz played at 48000 Hz give 11025 × 48000 / 22050 = 24000
  // frames, which is below the 1000 ms cap of 48000.
  const std::size_t outFrames =
      std::min(frames * outRate / inRate, outRate * static_cast<std::size_t>(kMaxClickMilliseconds) / 1000);
  std::vector<float> samples(outFrames);
  // Nearest-sample conversion: enough for a click.
  for (std::size_t i = 0; i < outFrames; ++i) {
    float value = 0;
    // The source index i × inRate / outRate stays below frames because outFrames is at most frames
    // × outRate / inRate. memcpy reads the float whatever the string's alignment.
    std::memcpy(&value, answer.data() + (i * inRate / outRate) * sizeof(float), sizeof value);
    // NaN becomes silence, and anything else is clamped: 1.7 plays as 1.0, and an infinity as ±1.
    samples[i] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  }
  return samples;
}
