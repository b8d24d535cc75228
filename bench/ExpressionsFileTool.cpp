// What the read and save benchmarks run as a fresh process, as the program
// pays for them at start and at "OK":
//   expressions_file_tool read FILE     reads the lists
//   expressions_file_tool resave FILE   reads them, then saves them in place
// and, to make the file the print benchmark reads:
//   expressions_file_tool largest FILE  writes the largest lists there

#include <cstdio>
#include <string_view>

#include "bench/LargestLists.h"
#include "generator/ArenaStore.h"
#include "generator/ExpressionsFile.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string_view action = argv[1];
  if (action == "largest") return WriteIniFile(argv[2], LargestLists()).ok ? 0 : 1;
  // The store both the windows and the print mode keep the lists in.
  ArenaStore store;
  const ReadResult read = ReadIniFile(argv[2], store);
  if (read.outcome != ReadOutcome::Read) {
    std::fprintf(stderr, "read: %s\n", read.reason.c_str());
    return 1;
  }
  if (action == "read") return 0;
  if (action != "resave") return 2;
  const WriteResult written = WriteIniFile(argv[2], store);
  if (!written.ok) std::fprintf(stderr, "save: %s\n", written.reason.c_str());
  return written.ok ? 0 : 1;
}
