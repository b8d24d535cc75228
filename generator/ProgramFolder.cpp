/*
 * Without a readable /proc/self/exe, the working directory stands in for the program's folder.
 */
#include "generator/ProgramFolder.h"

#include <system_error>

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}
