#pragma once
// Text gathered at the end of a buffer that grows without being zeroed
// first: a writer asks for room, writes into it, and keeps what it wrote.
// (A std::string zero-fills every byte it grows by: at each sentence of the
// print mode, a call to memset for nothing.)

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class TextBuffer {
 public:
  // Room for `size` more bytes after the text, not zeroed: where they go.
  // What is written there is not text until Keep says so.
  char* Room(std::size_t size) {
    if (size > capacity_ - size_) Grow(size);
    return bytes_.get() + size_;
  }
  // The first `size` bytes of the room are text now.
  void Keep(std::size_t size) { size_ += size; }

  void Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    Keep(text.size());
  }
  void Append(char c) {
    *Room(1) = c;
    Keep(1);
  }
  void Reserve(std::size_t capacity) {
    if (capacity > capacity_) Grow(capacity - size_);
  }
  void Clear() { size_ = 0; }

  const char* Data() const { return bytes_.get(); }
  std::size_t Size() const { return size_; }
  std::string_view View() const { return {bytes_.get(), size_}; }

 private:
  void Grow(std::size_t more) {
    const std::size_t capacity = std::max(size_ + more, 2 * capacity_);
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
