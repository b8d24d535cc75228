/*
 * Each list is one QListWidget, one item per expression. Texts go in decoded from Windows-1252 and
 * come back encoded again.
 */
#include "ui/ListWidgetStore.h"

#include <stdexcept>

#include "generator/Cp1252.h"

int ListWidgetStore::Count(int list) const { return At(list)->count(); }

QListWidgetItem* ListWidgetStore::Item(int list, int position) const {
  QListWidgetItem* item = At(list)->item(position);
  // Where QListWidget would give null for a bad position, this throws, so every method that takes
  // a position refuses it the same way.
  if (!item) throw std::out_of_range("no expression at that position");
  return item;
}

std::string ListWidgetStore::TextAt(int list, int position) const {
  // The widgets only ever receive Windows-1252 text, so this cannot fail.
  return cp1252::FromQString(Item(list, position)->text()).value_or(std::string());
}

void ListWidgetStore::Clear(int list) { At(list)->clear(); }

void ListWidgetStore::Append(int list, const std::string& text) { At(list)->addItem(cp1252::ToQString(text)); }

void ListWidgetStore::Replace(int list, int position, const std::string& text) {
  Item(list, position)->setText(cp1252::ToQString(text));
}

void ListWidgetStore::Remove(int list, int position) {
  // On its own, takeItem would return null for a bad position and delete nothing, so Item throws
  // first.
  Item(list, position);  // refuses a position outside the list
  delete At(list)->takeItem(position);
}
