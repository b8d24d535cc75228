#include "generator/ArenaStore.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "generator/VectorStore.h"

ArenaStore::ArenaStore() : lines_(static_cast<std::size_t>(kListCount) * kMaxExpressions) {}

ArenaStore::ArenaStore(const ExpressionStore& from) : ArenaStore() { CopyLists(from, *this); }

std::string_view& ArenaStore::Line(int list, int position) const {
  if (position < 0 || position >= Count(list)) throw std::out_of_range("ArenaStore: no such position");
  return Lines(list)[position];
}

std::string_view ArenaStore::TextView(int list, int position) const { return Line(list, position); }

void ArenaStore::Clear(int list) {
  counts_.at(static_cast<std::size_t>(list)) = 0;
  if (std::all_of(counts_.begin(), counts_.end(), [](int count) { return count == 0; })) arena_.Clear();
}

void ArenaStore::Append(int list, std::string_view text) {
  int& count = counts_.at(static_cast<std::size_t>(list));
  if (count >= kMaxExpressions) throw std::length_error("ArenaStore: list full");
  std::construct_at(Lines(list) + count, arena_.Store(text));
  ++count;
}

void ArenaStore::Replace(int list, int position, std::string_view text) { Line(list, position) = arena_.Store(text); }

void ArenaStore::Remove(int list, int position) {
  std::string_view* lines = &Line(list, position);
  std::copy(lines + 1, Lines(list) + Count(list), lines);
  --counts_[static_cast<std::size_t>(list)];
}
