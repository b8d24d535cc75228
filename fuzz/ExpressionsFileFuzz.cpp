// The expressions file reader over any bytes. Besides not crashing, what it
// reads must come back unchanged when saved and read again: the file is the
// user's work, and a save must never change it behind their back.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generator/ExpressionsFile.h"
#include "generator/VectorStore.h"

namespace {

// The file lives in memory, opened by its /proc name: nothing is left in the
// temporary folder, whether the run ends, crashes or is killed.
const std::filesystem::path& File() {
  static const std::filesystem::path path = [] {
    const int fd = memfd_create("pipeau.ini", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    return std::filesystem::path("/proc/self/fd") / std::to_string(fd);
  }();
  return path;
}

void WriteFile(const char* bytes, std::size_t size) {
  const int fd = std::stoi(File().filename().string());
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes, size, 0) != static_cast<ssize_t>(size)) std::abort();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = File();
  WriteFile(reinterpret_cast<const char*>(data), size);

  VectorStore read;
  // A failed read keeps what it read before the failure: that must survive
  // a save too.
  if (ReadIniFile(file, read).outcome == ReadOutcome::OpenFailed) Fail("a file just written could not be opened");

  // SerializeLists gives the very bytes a save writes.
  const std::string saved = SerializeLists(read);
  WriteFile(saved.data(), saved.size());
  VectorStore reread;
  const ReadResult again = ReadIniFile(file, reread);
  if (again.outcome != ReadOutcome::Read) Fail(("the saved lists could not be read back: " + again.reason).c_str());
  if (reread.lists() != read.lists()) Fail("the saved lists came back different");
  return 0;
}
