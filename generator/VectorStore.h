#pragma once
#include <array>
#include <string>
#include <vector>

#include "generator/ExpressionStore.h"

// The lists held in plain vectors, for the tests and the tools.
class VectorStore final : public ExpressionStore {
 public:
  using Lists = std::array<std::vector<std::string>, kListCount>;

  VectorStore() = default;
  explicit VectorStore(Lists lists) : lists_(std::move(lists)) {}

  int Count(int list) const override;
  std::string_view TextView(int list, int position) const override;
  void Clear(int list) override;
  void Append(int list, std::string_view text) override;
  void Replace(int list, int position, std::string_view text) override;
  void Remove(int list, int position) override;

  const Lists& lists() const { return lists_; }

 private:
  Lists lists_;
};

// Copies every list of one store into another, replacing what it held.
void CopyLists(const ExpressionStore& from, ExpressionStore& to);
