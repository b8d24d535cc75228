#include "generator/ArenaStore.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#include "generator/VectorStore.h"

namespace {
constexpr std::size_t kTableSize =
    static_cast<std::size_t>(ExpressionStore::kListCount) * ExpressionStore::kMaxExpressions;
// 64 KiB of table: past it, the lists are being filled by a load of
// large lists rather than by hand.
constexpr int kLinesForHugePages = 4096;
// A load of more text than this takes the table in huge pages at once.
constexpr std::size_t kBytesForHugePages = 1024 * 1024;
// Below this, texts left behind are not worth copying the lists for.
constexpr std::size_t kUnusedWorthCompacting = 64 * 1024;
}  // namespace

ArenaStore::ArenaStore() : lines_(kTableSize, Pages::Ordinary) {}

ArenaStore::ArenaStore(const ExpressionStore& from) : ArenaStore() { CopyLists(from, *this); }

std::string_view& ArenaStore::Line(int list, int position) const {
  if (position < 0 || position >= Count(list)) throw std::out_of_range("ArenaStore: no such position");
  return Lines(list)[position];
}

std::string_view ArenaStore::TextView(int list, int position) const { return Line(list, position); }

void ArenaStore::Reserve(std::size_t textBytes) {
  // Only a hint: without the memory for it now, the room is taken as the
  // texts come, as without it.
  try {
    arena_.Reserve(textBytes);
    if (!hugeTable_ && textBytes >= kBytesForHugePages) MoveTableToHugePages();
  } catch (const std::bad_alloc&) {
  }
}

void ArenaStore::Clear(int list) {
  int& count = counts_.at(static_cast<std::size_t>(list));
  const std::string_view* lines = Lines(list);
  for (int k = 0; k < count; ++k) usedBytes_ -= lines[k].size();
  totalLines_ -= count;
  count = 0;
  if (totalLines_ == 0) arena_.Clear();
}

void ArenaStore::Append(int list, std::string_view text) {
  int& count = counts_.at(static_cast<std::size_t>(list));
  if (count >= kMaxExpressions) throw std::length_error("ArenaStore: list full");
  if (!hugeTable_ && totalLines_ >= kLinesForHugePages) MoveTableToHugePages();
  std::construct_at(Lines(list) + count, arena_.Store(text));
  ++count;
  ++totalLines_;
  usedBytes_ += text.size();
}

void ArenaStore::Replace(int list, int position, std::string_view text) {
  std::string_view& line = Line(list, position);
  usedBytes_ += text.size() - line.size();
  line = arena_.Store(text);
}

void ArenaStore::Remove(int list, int position) {
  std::string_view* lines = &Line(list, position);
  usedBytes_ -= lines->size();
  std::copy(lines + 1, Lines(list) + Count(list), lines);
  --counts_[static_cast<std::size_t>(list)];
  --totalLines_;
}

void ArenaStore::Compact() {
  const std::size_t unused = UnusedBytes();
  if (unused < kUnusedWorthCompacting || unused < usedBytes_) return;
  // The blocks keep their place when the arena moves: the new views stay valid.
  TextArena fresh;
  for (int list = 0; list < kListCount; ++list) {
    std::string_view* lines = Lines(list);
    for (int k = 0; k < Count(list); ++k) lines[k] = fresh.Store(lines[k]);
  }
  arena_ = std::move(fresh);
}

void ArenaStore::MoveTableToHugePages() {
  LargeArray<std::string_view> huge(kTableSize, Pages::HugeWhenLarge);
  for (int list = 0; list < kListCount; ++list) {
    const std::string_view* from = Lines(list);
    std::uninitialized_copy_n(from, Count(list), huge.data() + static_cast<std::size_t>(list) * kMaxExpressions);
  }
  lines_ = std::move(huge);
  hugeTable_ = true;
}
