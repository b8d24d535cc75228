// The wave decoder: reads a wave on its standard input with libsndfile and
// writes what ClickFromDecoded takes on its standard output (WaveFile.h).
// A process of its own because libsndfile may never come back from a broken
// file: the program kills it then, and plays its built-in click.

#include <sndfile.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sound/WaveFile.h"

namespace {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, at, size);
    if (written <= 0) return false;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main() {
  // The program kills a decoder that takes too long; the processor's limit
  // ends one whose program went away first.
  const rlimit cpu{2, 2};
  ::setrlimit(RLIMIT_CPU, &cpu);

  // libsndfile reads the file's first kMaxWaveFileBytes only: a copy of
  // them in memory.
  std::string bytes(kMaxWaveFileBytes, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(STDIN_FILENO, bytes.data() + size, bytes.size() - size);
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  const int copy = ::memfd_create("keyclick", 0);
  if (copy < 0 || !WriteAll(copy, bytes.data(), size) || ::lseek(copy, 0, SEEK_SET) != 0) return 1;
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_fd(copy, SFM_READ, &info, SF_TRUE), sf_close);
  if (!file || info.channels < 1 || info.samplerate < 1) return 1;

  // The frames of the longest click at the file's rate; compressed formats
  // make more samples than bytes: no more than one a byte.
  const auto rate = static_cast<sf_count_t>(info.samplerate);
  const sf_count_t wanted = std::min<sf_count_t>(rate * kMaxClickMilliseconds / 1000 + 1,
                                                 static_cast<sf_count_t>(kMaxWaveFileBytes) / info.channels);
  std::vector<float> frames(static_cast<std::size_t>(wanted * info.channels));
  const sf_count_t got = std::max<sf_count_t>(sf_readf_float(file.get(), frames.data(), wanted), 0);
  std::vector<float> first(static_cast<std::size_t>(got));
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = frames[i * static_cast<std::size_t>(info.channels)];

  const DecodedWaveHeader header{static_cast<std::uint32_t>(info.samplerate)};
  const bool written = WriteAll(STDOUT_FILENO, &header, sizeof header) &&
                       WriteAll(STDOUT_FILENO, first.data(), first.size() * sizeof(float));
  return written ? 0 : 1;
}
