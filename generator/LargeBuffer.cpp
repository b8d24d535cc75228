#include "generator/LargeBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// The size of a huge page on x86-64 (and arm64 with 4 KiB pages), and the
// alignment a block needs to be given one.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kWorthHugePages = 1024 * 1024;
}  // namespace

LargeBuffer AllocateLargeBuffer(std::size_t size, Pages pages) {
  const bool huge = size >= kWorthHugePages && pages == Pages::HugeWhenLarge;
  // At least a byte: malloc(0) may give null, which would read as no memory.
  const std::size_t rounded = huge ? (size + kHugePage - 1) / kHugePage * kHugePage : std::max<std::size_t>(size, 1);
  auto* bytes = static_cast<char*>(huge ? std::aligned_alloc(kHugePage, rounded) : std::malloc(rounded));
  if (!bytes) throw std::bad_alloc();
  if (huge) ::madvise(bytes, rounded, MADV_HUGEPAGE);  // only a hint: ordinary pages otherwise
  return LargeBuffer(bytes);
}
