#pragma once
// Memory for a large block of bytes that is filled once: the lists' text,
// the file's text at a save. Past a megabyte it is taken in huge pages
// where the system offers them, so that filling 10 MB costs a few page
// faults instead of 2,500 (on some virtual machines, a tenth of a second).

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

struct FreeLargeBuffer {
  void operator()(char* bytes) const { std::free(bytes); }
};

using LargeBuffer = std::unique_ptr<char[], FreeLargeBuffer>;

// How a buffer is backed: huge pages for one that is large and filled
// whole, ordinary pages for one of which only a part may ever be touched
// (each touched huge page costs 2 MB of memory).
enum class Pages { HugeWhenLarge, Ordinary };

// Uninitialized; throws std::bad_alloc when there is no memory.
LargeBuffer AllocateLargeBuffer(std::size_t size, Pages pages = Pages::HugeWhenLarge);

// Room for `capacity` objects of a simple type in a large buffer, not
// constructed: the user constructs those it uses (std::construct_at), so a
// table taken at its largest size costs only the pages it fills.
template <class T>
class LargeArray {
  static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= alignof(std::max_align_t));

 public:
  LargeArray() = default;
  explicit LargeArray(std::size_t capacity, Pages pages = Pages::HugeWhenLarge)
      : bytes_(AllocateLargeBuffer(capacity * sizeof(T), pages)) {}

  T* data() const { return reinterpret_cast<T*>(bytes_.get()); }
  T& operator[](std::size_t index) const { return data()[index]; }

 private:
  LargeBuffer bytes_;
};
