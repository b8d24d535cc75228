#include "word/hosts/builtin/SaveTypes.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

namespace {

struct SaveType {
  QString filter;
  QStringList suffixes;  // the first is added to a bare name
  QByteArray format;
};

const std::array<SaveType, 3>& Types() {
  static const std::array<SaveType, 3> types{{
      {QStringLiteral("Texte OpenDocument (*.odt)"), {QStringLiteral("odt")}, "odf"},
      {QStringLiteral("Page HTML (*.html *.htm)"), {QStringLiteral("html"), QStringLiteral("htm")}, "html"},
      {QStringLiteral("Texte brut (*.txt)"), {QStringLiteral("txt")}, "plaintext"},
  }};
  return types;
}

}  // namespace

QString SaveFilters() {
  QStringList filters;
  for (const SaveType& type : Types()) filters << type.filter;
  return filters.join(QStringLiteral(";;"));
}

SaveTarget SaveTargetFor(const QString& typedName, const QString& chosenFilter) {
  const QString suffix = QFileInfo(typedName).suffix();
  for (const SaveType& type : Types())
    if (type.suffixes.contains(suffix, Qt::CaseInsensitive)) return {typedName, type.format};

  const SaveType* chosen = &Types().front();
  for (const SaveType& type : Types())
    if (type.filter == chosenFilter) chosen = &type;
  if (suffix.isEmpty()) {
    // "rapport." has no extension either: its dot is not doubled.
    const QString dot = typedName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return {typedName + dot + chosen->suffixes.constFirst(), chosen->format};
  }
  return {typedName, chosen->format};
}
