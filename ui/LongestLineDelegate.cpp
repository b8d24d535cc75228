#include "ui/LongestLineDelegate.h"

#include "ui/ExpressionListModel.h"

QSize LongestLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Measured by characters rather than in pixels, which would mean laying
  // out every line: close enough for a scroll bar.
  const auto* model = qobject_cast<const ExpressionListModel*>(index.model());
  const int longest = model ? model->LongestLine() : -1;
  if (longest < 0) return QStyledItemDelegate::sizeHint(option, index);
  return QStyledItemDelegate::sizeHint(option, model->index(longest));
}
