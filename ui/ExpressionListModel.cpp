/*
 * Shows one list of an ArenaStore as a flat Qt list model, turning each stored CP1252 text into a
 * QString for display, and edits that list so that views hear of each change. The model remembers
 * which line is longest, because that line sets the width the views give every row. Append and
 * Replace keep that answer when they can; Remove, and replacing the longest line, drop it, and
 * LongestLine finds it again by a scan. Between BeginRefill and EndRefill, edits send no signals,
 * and one model reset covers them all.
 */
#include "ui/ExpressionListModel.h"

#include <algorithm>
#include <stdexcept>

#include "generator/Cp1252QString.h"
#include "generator/ExpressionStore.h"

ExpressionListModel::ExpressionListModel(ArenaStore& lists, int list, QObject* parent)
    : QAbstractListModel(parent), lists_(&lists), list_(list) {}

int ExpressionListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : Count();
}

QVariant ExpressionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return cp1252::ToQString(At(index.row()));
}

std::string_view ExpressionListModel::At(int position) const {
  if (position < 0 || position >= Count()) throw std::out_of_range("no expression at that position");
  return lists_->TextView(list_, position);
}

// Ties keep the first line: lengths 3, 5, 5 give row 1, and an empty list gives -1.
int ExpressionListModel::LongestLine() const {
  if (!longestKnown_) {
    longest_ = -1;
    std::size_t longestLength = 0;
    for (int k = 0; k < Count(); ++k) {
      const std::size_t length = lists_->TextView(list_, k).size();
      if (longest_ < 0 || length > longestLength) {
        longest_ = k;
        longestLength = length;
      }
    }
    longestKnown_ = true;
  }
  return longest_;
}

void ExpressionListModel::Clear() {
  if (!refilling_) beginResetModel();
  lists_->Clear(list_);
  longest_ = -1;
  // An emptied list's answer, -1, is known at once, with no scan.
  longestKnown_ = true;
  if (!refilling_) endResetModel();
}

void ExpressionListModel::Append(std::string_view text) {
  if (!refilling_) beginInsertRows(QModelIndex(), Count(), Count());
  // Only a known answer is kept up to date; an unknown one waits for the next scan.
  if (longestKnown_ && (longest_ < 0 || text.size() > At(longest_).size())) longest_ = Count();
  lists_->Append(list_, text);
  if (!refilling_) endInsertRows();
}

void ExpressionListModel::Replace(int position, std::string_view text) {
  At(position);  // refuses a position outside the list
  // A line that becomes, or stops being, the longest changes the width the
  // views give every line: they lay the list out again.
  const int longest = LongestLine();
  // At(position) passed, so the list has a line and `longest` is a valid row.
  const std::size_t longestLength = At(longest).size();
  const bool widthChanges = position == longest || text.size() > longestLength;
  if (widthChanges && !refilling_) emit layoutAboutToBeChanged();
  lists_->Replace(list_, position, text);
  // The old longest line may have shrunk, so only a scan can tell which line is longest now.
  if (position == longest)
    longestKnown_ = false;
  else if (text.size() > longestLength)
    longest_ = position;
  if (refilling_) return;
  if (widthChanges) emit layoutChanged();
  const QModelIndex changed = index(position);
  emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void ExpressionListModel::Remove(int position) {
  At(position);  // refuses a position outside the list
  if (!refilling_) beginRemoveRows(QModelIndex(), position, position);
  lists_->Remove(list_, position);
  longestKnown_ = false;
  if (!refilling_) endRemoveRows();
}

void ExpressionListModel::BeginRefill() {
  // A second BeginRefill before EndRefill is ignored, so a single EndRefill ends the refill.
  if (refilling_) return;
  beginResetModel();
  refilling_ = true;
}

void ExpressionListModel::EndRefill() {
  if (!refilling_) return;
  refilling_ = false;
  endResetModel();
}
