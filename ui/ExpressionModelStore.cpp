/*
 * Each change goes through the list's model, so that its views hear of it, and then the arena may
 * drop the bytes of lines no longer in use. During a refill that dropping waits until the refill
 * ends.
 */
#include "ui/ExpressionModelStore.h"

ExpressionModelStore::ExpressionModelStore() {
  for (int list = 0; list < kListCount; ++list)
    models_[static_cast<std::size_t>(list)] = std::make_unique<ExpressionListModel>(lists_, list);
}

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
  // The arena is compacted before the models end their refill, so the views look again only once
  // the lines have moved.
  for (auto& model : models_) model->EndRefill();
}

void ExpressionModelStore::DropUnusedBytes() {
  if (refilling_) return;  // a load clears every list before it fills them
  lists_.Compact();
}
