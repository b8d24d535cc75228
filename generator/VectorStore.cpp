/*
 * Keeps each list as a vector of owned strings. Every access goes through at(), so a bad list or
 * position throws std::out_of_range.
 */
#include "generator/VectorStore.h"

int VectorStore::Count(int list) const { return static_cast<int>(lists_.at(list).size()); }

std::string_view VectorStore::TextView(int list, int position) const {
  return lists_.at(list).at(static_cast<std::size_t>(position));
}

void VectorStore::Clear(int list) { lists_.at(list).clear(); }

void VectorStore::Append(int list, std::string_view text) { lists_.at(list).emplace_back(text); }

void VectorStore::Replace(int list, int position, std::string_view text) {
  lists_.at(list).at(static_cast<std::size_t>(position)) = text;
}

void VectorStore::Remove(int list, int position) {
  auto& items = lists_.at(list);
  // at() validates the position before its address is turned back into an iterator for erase.
  items.erase(items.begin() + (&items.at(static_cast<std::size_t>(position)) - items.data()));
}

// Each target list is cleared and then refilled in order, with the source's texts passed by view.
void CopyLists(const ExpressionStore& from, ExpressionStore& to) {
  for (int list = 0; list < ExpressionStore::kListCount; ++list) {
    to.Clear(list);
    for (int k = 0; k < from.Count(list); ++k) to.Append(list, from.TextView(list, k));
  }
}
