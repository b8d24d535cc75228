#pragma once
// The lists with their texts one after the other in an arena, and each
// list's line table room for its largest size, taken at once: loading the
// largest lists then makes no small allocation and copies no table. The
// print mode reads from it, and the expressions window's list models show
// it and change it.

#include <array>
#include <cstddef>

#include "generator/ExpressionStore.h"
#include "generator/LargeBuffer.h"
#include "generator/TextArena.h"

class ArenaStore final : public ExpressionStore {
 public:
  ArenaStore();
  // A copy of another store's lists.
  explicit ArenaStore(const ExpressionStore& from);
  // The texts and the tables stay where they are: views into them stay valid.
  ArenaStore(ArenaStore&&) noexcept = default;
  ArenaStore& operator=(ArenaStore&&) noexcept = default;

  int Count(int list) const override { return counts_.at(static_cast<std::size_t>(list)); }
  std::array<int, kListCount> Counts() const override { return counts_; }
  std::string_view TextView(int list, int position) const override;
  // The arena's room, and for a large load the table's huge pages, at once.
  void Reserve(std::size_t textBytes) override;
  // The arena's bytes are given back once every list is empty.
  void Clear(int list) override;
  // Throws std::length_error past kMaxExpressions.
  void Append(int list, std::string_view text) override;
  // The replaced text's bytes stay in the arena until Compact or the lists
  // are cleared.
  void Replace(int list, int position, std::string_view text) override;
  void Remove(int list, int position) override;

  // The bytes the arena holds beyond the texts in the lists, left behind by
  // texts replaced or removed.
  std::size_t UnusedBytes() const { return arena_.StoredBytes() - usedBytes_; }
  // Once the texts left behind outweigh those in use (and are worth the
  // copy), moves the lists' texts to a fresh arena: views into the old
  // texts are then gone.
  void Compact();

 private:
  std::string_view* Lines(int list) const { return &lines_[static_cast<std::size_t>(list) * kMaxExpressions]; }
  std::string_view& Line(int list, int position) const;
  // The table starts in ordinary pages, of which small lists touch a few;
  // past some thousands of lines it moves to huge pages, where filling it
  // costs a few page faults instead of a thousand.
  void MoveTableToHugePages();

  TextArena arena_;
  LargeArray<std::string_view> lines_;  // kMaxExpressions a list, constructed up to the count
  std::array<int, kListCount> counts_{};
  int totalLines_ = 0;
  bool hugeTable_ = false;
  std::size_t usedBytes_ = 0;
};
