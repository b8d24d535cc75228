#include "generator/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {
// The size of a huge page on x86-64 (and arm64 with 4 KiB pages), and the
// alignment a block needs to be given one.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kWorthHugePages = 1024 * 1024;
}  // namespace

void FreeLargeBuffer::operator()(char* bytes) const {
  if (huge)
    std::free(bytes);
  else
    delete[] bytes;
}

LargeBuffer AllocateLargeBuffer(std::size_t size, Pages pages) {
  if (size < kWorthHugePages || pages == Pages::Ordinary) return LargeBuffer(new char[size], FreeLargeBuffer{false});
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  auto* bytes = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
  if (!bytes) throw std::bad_alloc();
  ::madvise(bytes, rounded, MADV_HUGEPAGE);  // only a hint: ordinary pages otherwise
  return LargeBuffer(bytes, FreeLargeBuffer{true});
}
