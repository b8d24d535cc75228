#pragma once
// Memory for a large block of bytes that is filled once: the lists' text,
// the file's text at a save. Past a megabyte it is taken in huge pages
// where the system offers them, so that filling 10 MB costs a few page
// faults instead of 2,500 (on some virtual machines, a tenth of a second).

#include <cstddef>
#include <memory>

struct FreeLargeBuffer {
  bool huge = false;
  void operator()(char* bytes) const;
};

using LargeBuffer = std::unique_ptr<char[], FreeLargeBuffer>;

// Uninitialized; throws std::bad_alloc when there is no memory.
LargeBuffer AllocateLargeBuffer(std::size_t size);
