#pragma once
// The nine lists as the expressions window holds them: nine list models,
// which its list views show, are the only copy of the lists while the
// program runs. The generator, the file and the editor all go through here.

#include <array>

#include "generator/ExpressionStore.h"
#include "ui/ExpressionListModel.h"

class ExpressionModelStore final : public ExpressionStore {
 public:
  ExpressionListModel& Model(int list) { return lists_.at(static_cast<std::size_t>(list)); }
  const ExpressionListModel& Model(int list) const { return lists_.at(static_cast<std::size_t>(list)); }

  int Count(int list) const override { return Model(list).Count(); }
  std::string_view TextView(int list, int position) const override { return Model(list).At(position); }
  void Clear(int list) override { Model(list).Clear(); }
  void Append(int list, const std::string& text) override { Model(list).Append(text); }
  void Replace(int list, int position, const std::string& text) override { Model(list).Replace(position, text); }
  void Remove(int list, int position) override { Model(list).Remove(position); }

  // Refills all nine lists (a load, the defaults) with one reset per list
  // instead of a signal per line.
  template <class Fill>
  void Refill(Fill&& fill) {
    for (ExpressionListModel& list : lists_) list.BeginRefill();
    try {
      fill();
    } catch (...) {
      for (ExpressionListModel& list : lists_) list.EndRefill();
      throw;
    }
    for (ExpressionListModel& list : lists_) list.EndRefill();
  }

 private:
  std::array<ExpressionListModel, kListCount> lists_;
};
