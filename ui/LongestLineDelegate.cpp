#include "ui/LongestLineDelegate.h"

#include "ui/ExpressionListModel.h"

namespace {

// Lists up to this size are measured line by line, in pixels: a list of a
// few dozen lines costs nothing to measure, and there "the most characters"
// is often not "the widest" ("on ne peut se passer d#" against "il serait
// intéressant d#"), which would leave a line cut short.
constexpr int kMeasuredLines = 2000;

}  // namespace

QSize LongestLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ExpressionListModel*>(index.model());
  if (!model) return QStyledItemDelegate::sizeHint(option, index);
  const int rows = model->rowCount();
  if (rows <= kMeasuredLines) {
    QSize widest = QStyledItemDelegate::sizeHint(option, index);
    for (int row = 0; row < rows; ++row)
      widest = widest.expandedTo(QStyledItemDelegate::sizeHint(option, model->index(row)));
    return widest;
  }
  // Full-size lists are measured by characters rather than in pixels, which
  // would mean laying out every line: close enough for a scroll bar.
  const int longest = model->LongestLine();
  if (longest < 0) return QStyledItemDelegate::sizeHint(option, index);
  return QStyledItemDelegate::sizeHint(option, model->index(longest));
}
