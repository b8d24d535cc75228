#include "ui/ExpressionModelStore.h"

ExpressionModelStore::ExpressionModelStore() {
  for (auto& list : lists_) list = std::make_unique<ExpressionListModel>(arena_);
}

ExpressionModelStore::~ExpressionModelStore() = default;

void ExpressionModelStore::Clear(int list) {
  Model(list).Clear();
  DropUnusedBytes();
}

void ExpressionModelStore::Replace(int list, int position, std::string_view text) {
  Model(list).Replace(position, text);
  DropUnusedBytes();
}

void ExpressionModelStore::Remove(int list, int position) {
  Model(list).Remove(position);
  DropUnusedBytes();
}

void ExpressionModelStore::EndRefill() {
  refilling_ = false;
  DropUnusedBytes();
  for (auto& list : lists_) list->EndRefill();
}

std::size_t ExpressionModelStore::UnusedBytes() const {
  std::size_t used = 0;
  for (const auto& list : lists_) used += list->Bytes();
  return arena_.StoredBytes() - used;
}

void ExpressionModelStore::DropUnusedBytes() {
  if (refilling_) return;  // a load clears every list before it fills them
  constexpr std::size_t kWorthIt = 64 * 1024;
  const std::size_t unused = UnusedBytes();
  const std::size_t used = arena_.StoredBytes() - unused;
  if (used == 0) {
    arena_.Clear();
    return;
  }
  if (unused < kWorthIt || unused < used) return;
  // The blocks keep their place when the arena moves: the lines stay valid.
  TextArena fresh;
  for (auto& list : lists_) list->CopyLinesInto(fresh);
  arena_ = std::move(fresh);
}
