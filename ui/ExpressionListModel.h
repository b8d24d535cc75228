#pragma once
// One expression list as a list view shows it: one of the nine lists of a
// store whose texts are Windows-1252 bytes in an arena: a list of 32,767
// lines costs its bytes and two numbers a line, each byte is written once,
// and a view asks only for the lines it paints. Every change of the list
// goes through here, so that the views hear of it.

#include <QAbstractListModel>
#include <string>
#include <string_view>

#include "generator/ArenaStore.h"

class ExpressionListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  // The list `list` of `lists`.
  ExpressionListModel(ArenaStore& lists, int list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int Count() const { return lists_->Count(list_); }
  // The line's bytes, valid until the lists next change. Throws
  // std::out_of_range for a position outside the list.
  std::string_view At(int position) const;
  void Clear();
  void Append(std::string_view text);
  void Replace(int position, std::string_view text);
  void Remove(int position);

  // Between these two the list may be refilled line by line without a
  // signal per line: the views forget it and look again at the end.
  void BeginRefill();
  void EndRefill();

  // The position of the line with the most characters, -1 when the list is
  // empty: the views give every line the width of that one.
  int LongestLine() const;

 private:
  ArenaStore* lists_;
  int list_;
  bool refilling_ = false;
  mutable int longest_ = -1;
  mutable bool longestKnown_ = true;
};
