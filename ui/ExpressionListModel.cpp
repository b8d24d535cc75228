#include "ui/ExpressionListModel.h"

#include <stdexcept>

#include "generator/Cp1252.h"

int ExpressionListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : Count();
}

QVariant ExpressionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return cp1252::ToQString(lines_[static_cast<std::size_t>(index.row())]);
}

const std::string& ExpressionListModel::At(int position) const {
  if (position < 0 || position >= Count()) throw std::out_of_range("no expression at that position");
  return lines_[static_cast<std::size_t>(position)];
}

int ExpressionListModel::LongestLine() const {
  if (!longestKnown_) {
    longest_ = -1;
    for (std::size_t k = 0; k < lines_.size(); ++k)
      if (longest_ < 0 || lines_[k].size() > lines_[static_cast<std::size_t>(longest_)].size())
        longest_ = static_cast<int>(k);
    longestKnown_ = true;
  }
  return longest_;
}

void ExpressionListModel::Clear() {
  longest_ = -1;
  longestKnown_ = true;
  if (refilling_) {
    lines_.clear();
    return;
  }
  beginResetModel();
  lines_.clear();
  endResetModel();
}

void ExpressionListModel::Append(const std::string& text) {
  if (longestKnown_ && (longest_ < 0 || text.size() > lines_[static_cast<std::size_t>(longest_)].size()))
    longest_ = Count();
  if (refilling_) {
    lines_.push_back(text);
    return;
  }
  beginInsertRows(QModelIndex(), Count(), Count());
  lines_.push_back(text);
  endInsertRows();
}

void ExpressionListModel::Replace(int position, const std::string& text) {
  At(position);  // refuses a position outside the list
  // A line that becomes, or stops being, the longest changes the width the
  // views give every line: they lay the list out again.
  const int longest = LongestLine();
  const bool widthChanges = position == longest || text.size() > At(longest).size();
  if (widthChanges && !refilling_) emit layoutAboutToBeChanged();
  lines_[static_cast<std::size_t>(position)] = text;
  if (position == longest)
    longestKnown_ = false;
  else if (text.size() > At(longest).size())
    longest_ = position;
  if (refilling_) return;
  if (widthChanges) emit layoutChanged();
  const QModelIndex changed = index(position);
  emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void ExpressionListModel::Remove(int position) {
  At(position);
  longestKnown_ = false;
  if (refilling_) {
    lines_.erase(lines_.begin() + position);
    return;
  }
  beginRemoveRows(QModelIndex(), position, position);
  lines_.erase(lines_.begin() + position);
  endRemoveRows();
}

void ExpressionListModel::BeginRefill() {
  if (refilling_) return;
  beginResetModel();
  refilling_ = true;
}

void ExpressionListModel::EndRefill() {
  if (!refilling_) return;
  refilling_ = false;
  endResetModel();
}
