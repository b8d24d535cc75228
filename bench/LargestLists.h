#pragma once
// The largest lists the program takes: nine lists of 32,767 expressions.

#include <string>

#include "generator/VectorStore.h"

inline VectorStore LargestLists() {
  VectorStore store;
  for (int list = 0; list < ExpressionStore::kListCount; ++list)
    for (int k = 0; k < ExpressionStore::kMaxExpressions; ++k)
      store.Append(list, "expression num\xE9ro " + std::to_string(k) + " de la liste");
  return store;
}
