#pragma once
// Where the expression lists keep their bytes: one text after the other in
// blocks that never move, so that a text, once stored, stays where it is
// until the arena is cleared. Small lists take small blocks; past the
// first megabyte (the full lists are 10 MB of short texts) the blocks are
// large ones, filled at the cost of a few page faults.

#include <cstddef>
#include <string_view>
#include <vector>

#include "generator/LargeBuffer.h"

class TextArena {
 public:
  TextArena() = default;
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;

  // A copy of the text, stored after the last one.
  std::string_view Store(std::string_view text);
  // Room for `bytes` more in one block, taken now.
  void Reserve(std::size_t bytes);
  // Frees every block: all stored texts are gone.
  void Clear();
  // The bytes of the texts stored since the last Clear.
  std::size_t StoredBytes() const { return stored_; }

 private:
  struct Block {
    LargeBuffer bytes;
    std::size_t size;
    std::size_t used;
  };

  std::vector<Block> blocks_;
  std::size_t stored_ = 0;
};
