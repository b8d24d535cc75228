#pragma once
// One expression list as a list view shows it. It holds the expressions
// themselves, as Windows-1252 bytes kept in an arena that the nine lists
// share: a list of 32,767 lines costs its bytes and two numbers a line,
// each byte is written once, and a view asks only for the lines it paints.

#include <QAbstractListModel>
#include <string>
#include <string_view>
#include <vector>

#include "generator/TextArena.h"

class ExpressionListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit ExpressionListModel(TextArena& arena, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int Count() const { return static_cast<int>(lines_.size()); }
  // The line's bytes, valid until the list next changes. Throws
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

  // The bytes of the lines in use; the arena may hold more, left behind by
  // lines replaced or removed.
  std::size_t Bytes() const { return bytes_; }
  // Copies every line into another arena, which the lines then point into:
  // the caller moves that arena into the one the list was made with.
  void CopyLinesInto(TextArena& other);

 private:
  TextArena* arena_;
  std::vector<std::string_view> lines_;
  std::size_t bytes_ = 0;
  bool refilling_ = false;
  mutable int longest_ = -1;
  mutable bool longestKnown_ = true;
};
