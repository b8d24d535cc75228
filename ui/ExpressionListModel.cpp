#include "ui/ExpressionListModel.h"

#include <algorithm>
#include <stdexcept>

#include "generator/Cp1252QString.h"
#include "generator/ExpressionStore.h"

ExpressionListModel::ExpressionListModel(TextArena& arena, QObject* parent)
    : QAbstractListModel(parent), arena_(&arena) {
  // Room for a full list, taken only as it is used: the lines never move.
  lines_.reserve(ExpressionStore::kMaxExpressions);
}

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

void ExpressionListModel::CopyLinesInto(TextArena& other) {
  for (std::string_view& line : lines_) line = other.Store(line);
}

void ExpressionListModel::Clear() {
  if (!refilling_) beginResetModel();
  lines_.clear();
  bytes_ = 0;
  longest_ = -1;
  longestKnown_ = true;
  if (!refilling_) endResetModel();
}

void ExpressionListModel::Append(std::string_view text) {
  if (!refilling_) beginInsertRows(QModelIndex(), Count(), Count());
  if (longestKnown_ && (longest_ < 0 || text.size() > lines_[static_cast<std::size_t>(longest_)].size()))
    longest_ = Count();
  lines_.push_back(arena_->Store(text));
  bytes_ += text.size();
  if (!refilling_) endInsertRows();
}

void ExpressionListModel::Replace(int position, std::string_view text) {
  const std::size_t old = At(position).size();  // refuses a position outside the list
  // A line that becomes, or stops being, the longest changes the width the
  // views give every line: they lay the list out again.
  const int longest = LongestLine();
  const std::size_t longestLength = lines_[static_cast<std::size_t>(longest)].size();
  const bool widthChanges = position == longest || text.size() > longestLength;
  if (widthChanges && !refilling_) emit layoutAboutToBeChanged();
  lines_[static_cast<std::size_t>(position)] = arena_->Store(text);
  bytes_ += text.size() - old;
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
  const std::size_t old = At(position).size();
  if (!refilling_) beginRemoveRows(QModelIndex(), position, position);
  lines_.erase(lines_.begin() + position);
  bytes_ -= old;
  longestKnown_ = false;
  if (!refilling_) endRemoveRows();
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
