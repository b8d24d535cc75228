#pragma once
// One expression list as a list view shows it. It holds the expressions
// themselves, as Windows-1252 bytes: a view asks only for the lines it
// paints, so a list of 32,767 lines costs its bytes and little else.

#include <QAbstractListModel>
#include <string>
#include <vector>

class ExpressionListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int Count() const { return static_cast<int>(lines_.size()); }
  // Throws std::out_of_range for a position outside the list.
  const std::string& At(int position) const;
  void Clear();
  void Append(const std::string& text);
  void Replace(int position, const std::string& text);
  void Remove(int position);

  // Between these two the list may be refilled line by line without a
  // signal per line: the views forget it and look again at the end.
  void BeginRefill();
  void EndRefill();

  // The position of the line with the most characters, -1 when the list is
  // empty: the views give every line the width of that one.
  int LongestLine() const;

 private:
  std::vector<std::string> lines_;
  bool refilling_ = false;
  mutable int longest_ = -1;  // -1 also when not known
  mutable bool longestKnown_ = true;
};
