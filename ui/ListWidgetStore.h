#pragma once
// The nine lists as the expressions window shows them: its list widgets are
// the only copy of the lists while the program runs.

#include <QListWidget>
#include <array>

#include "generator/ExpressionStore.h"

class ListWidgetStore final : public ExpressionStore {
 public:
  explicit ListWidgetStore(const std::array<QListWidget*, kListCount>& lists) : lists_(lists) {}

  int Count(int list) const override;
  std::string TextAt(int list, int position) const override;
  void Clear(int list) override;
  void Append(int list, const std::string& text) override;
  void Replace(int list, int position, const std::string& text) override;
  void Remove(int list, int position) override;

 private:
  QListWidget* At(int list) const { return lists_.at(static_cast<std::size_t>(list)); }
  QListWidgetItem* Item(int list, int position) const;

  std::array<QListWidget*, kListCount> lists_;
};
