/*
 * Appends copies of texts to the last block, opening a new block when the text does not fit.
 */
#include "generator/TextArena.h"

#include <algorithm>

namespace {
constexpr std::size_t kSmallBlock = 64 * 1024;
constexpr std::size_t kLargeBlock = 2 * 1024 * 1024;
constexpr std::size_t kSmallBytes = 1024 * 1024;
}  // namespace

std::string_view TextArena::Store(std::string_view text) {
  // The room left in the old block is abandoned, and earlier texts keep their addresses.
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < text.size()) {
    // The defaults, a few kilobytes, cost only the pages they use.
    const std::size_t size = std::max(text.size(), stored_ < kSmallBytes ? kSmallBlock : kLargeBlock);
    blocks_.push_back({AllocateLargeBuffer(size), size, 0});
  }
  Block& block = blocks_.back();
  char* stored = block.bytes.get() + block.used;
  std::copy(text.begin(), text.end(), stored);
  block.used += text.size();
  stored_ += text.size();
  return {stored, text.size()};
}

void TextArena::Reserve(std::size_t bytes) {
  // A fresh block of exactly `bytes` is taken only when the current one lacks the room.
  if (bytes == 0 || (!blocks_.empty() && blocks_.back().size - blocks_.back().used >= bytes)) return;
  blocks_.push_back({AllocateLargeBuffer(bytes), bytes, 0});
}

void TextArena::Clear() {
  // Frees every buffer, so each view returned by Store now dangles.
  blocks_.clear();
  stored_ = 0;
}
