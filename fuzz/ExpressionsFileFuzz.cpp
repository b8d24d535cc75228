// The expressions file reader over any bytes. Besides not crashing, what it
// reads must come back unchanged when saved and read again: the file is the
// user's work, and a save must never change it behind their back.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator/ExpressionsFile.h"
#include "generator/VectorStore.h"

namespace {

// One folder for the whole run, removed at exit.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "jargonix-fuzz-XXXXXX").string();
    std::filesystem::path made = mkdtemp(pattern.data());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return made;
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& path, const char* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "pipeau.ini";
  WriteFile(file, reinterpret_cast<const char*>(data), size);

  VectorStore read;
  // A failed read keeps what it read before the failure: that must survive
  // a save too.
  if (ReadIniFile(file, read).outcome == ReadOutcome::OpenFailed) Fail("a file just written could not be opened");

  // SerializeLists gives the very bytes a save writes.
  const std::string saved = SerializeLists(read);
  WriteFile(file, saved.data(), saved.size());
  VectorStore reread;
  const ReadResult again = ReadIniFile(file, reread);
  if (again.outcome != ReadOutcome::Read) Fail(("the saved lists could not be read back: " + again.reason).c_str());
  if (reread.lists() != read.lists()) Fail("the saved lists came back different");
  return 0;
}
