#pragma once
// The lists read once and then only read from, as the print mode uses them:
// the texts one after the other in an arena, each list's line table taken
// at its largest size up front. Loading the largest lists then makes no
// small allocation and copies no table: a few large pages instead of
// hundreds of thousands of small strings.

#include <array>

#include "generator/ExpressionStore.h"
#include "generator/LargeBuffer.h"
#include "generator/TextArena.h"

class ArenaStore final : public ExpressionStore {
 public:
  ArenaStore();
  // A copy of another store's lists.
  explicit ArenaStore(const ExpressionStore& from);

  int Count(int list) const override { return counts_.at(static_cast<std::size_t>(list)); }
  std::array<int, kListCount> Counts() const override { return counts_; }
  std::string_view TextView(int list, int position) const override;
  // The arena's bytes are given back once every list is empty.
  void Clear(int list) override;
  // Throws std::length_error past kMaxExpressions.
  void Append(int list, std::string_view text) override;
  // The replaced text's bytes stay in the arena until the lists are cleared.
  void Replace(int list, int position, std::string_view text) override;
  void Remove(int list, int position) override;

 private:
  std::string_view* Lines(int list) const { return &lines_[static_cast<std::size_t>(list) * kMaxExpressions]; }
  std::string_view& Line(int list, int position) const;

  TextArena arena_;
  LargeArray<std::string_view> lines_;  // kMaxExpressions a list, constructed up to the count
  std::array<int, kListCount> counts_{};
};
