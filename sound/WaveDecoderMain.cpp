// The wave decoder: reads a wave on its standard input with libsndfile and
// writes what ClickFromDecoded takes on its standard output (WaveFile.h).
// A process of its own because libsndfile may never come back from a broken
// file: the program kills it then, and plays its built-in click.

#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/WaveFile.h"

namespace {

// libsndfile reading from the bytes in memory: the file's start, read
// within its limit.
struct Bytes {
  std::string_view bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Bytes*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& in = *static_cast<Bytes*>(user);
  const sf_count_t base = whence == SEEK_CUR ? in.at : whence == SEEK_END ? Length(user) : 0;
  in.at = std::clamp<sf_count_t>(base + offset, 0, Length(user));
  return in.at;
}

sf_count_t Read(void* to, sf_count_t count, void* user) {
  auto& in = *static_cast<Bytes*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, Length(user) - in.at);
  std::copy_n(in.bytes.data() + in.at, n, static_cast<char*>(to));
  in.at += n;
  return n;
}

sf_count_t Tell(void* user) { return static_cast<Bytes*>(user)->at; }

bool WriteAll(const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, at, size);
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

  std::string bytes(kMaxWaveFileBytes, '\0');
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(STDIN_FILENO, bytes.data() + size, bytes.size() - size);
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);

  Bytes in{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, nullptr, Tell};  // no write: it is opened to read
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_virtual(&io, SFM_READ, &info, &in), sf_close);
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
  return WriteAll(&header, sizeof header) && WriteAll(first.data(), first.size() * sizeof(float)) ? 0 : 1;
}
