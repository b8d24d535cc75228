#pragma once
// Draws an expression list whose views give every line the same size, as
// 32,767 lines need: the width is that of the list's longest line, so the
// horizontal scroll bar reaches the end of every expression.

#include <QStyledItemDelegate>

class LongestLineDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
