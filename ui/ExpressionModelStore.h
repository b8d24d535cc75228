#pragma once
// The nine lists as the expressions window holds them: one store of the
// lists, which nine list models show and change, is the only copy of the
// lists while the program runs. The generator, the file and the editor all
// go through here.

#include <array>
#include <memory>

#include "generator/ArenaStore.h"
#include "generator/ExpressionStore.h"
#include "ui/ExpressionListModel.h"

class ExpressionModelStore final : public ExpressionStore {
 public:
  ExpressionModelStore();

  ExpressionListModel& Model(int list) { return *models_.at(static_cast<std::size_t>(list)); }
  const ExpressionListModel& Model(int list) const { return *models_.at(static_cast<std::size_t>(list)); }

  int Count(int list) const override { return lists_.Count(list); }
  std::array<int, kListCount> Counts() const override { return lists_.Counts(); }
  std::string_view TextView(int list, int position) const override { return lists_.TextView(list, position); }
  void Reserve(std::size_t textBytes) override { lists_.Reserve(textBytes); }
  void Clear(int list) override;
  void Append(int list, std::string_view text) override { Model(list).Append(text); }
  void Replace(int list, int position, std::string_view text) override;
  void Remove(int list, int position) override;

  // Refills all nine lists (a load, the defaults) with one reset per list
  // instead of a signal per line.
  template <class Fill>
  void Refill(Fill&& fill) {
    for (auto& model : models_) model->BeginRefill();
    refilling_ = true;
    try {
      fill();
    } catch (...) {
      EndRefill();
      throw;
    }
    EndRefill();
  }

  // The bytes that the arena holds for lines replaced or removed.
  std::size_t UnusedBytes() const { return lists_.UnusedBytes(); }

 private:
  void EndRefill();
  // The arena keeps the bytes of replaced and removed lines: once they
  // outweigh the lines in use, the lines move to a fresh arena.
  void DropUnusedBytes();

  ArenaStore lists_;
  std::array<std::unique_ptr<ExpressionListModel>, kListCount> models_;
  bool refilling_ = false;
};
