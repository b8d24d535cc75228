/*
 * Converts between Windows-1252 bytes and QString at one UTF-16 unit per byte, using Cp1252.h's
 * single-character mappings.
 */
#include "generator/Cp1252QString.h"

#include <QString>

#include "generator/Cp1252.h"

namespace cp1252 {

QString ToQString(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  // ToUnicode never exceeds 0xFFFF, so each byte fits in one QChar.
  for (char c : text) out.append(QChar(static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::optional<std::string> FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // Each UTF-16 unit is looked up on its own, and the first one without a byte discards the
  // partial result.
  for (QChar ch : text) {
    const auto byte = FromUnicode(ch.unicode());
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

bool CanEncode(const QString& text) {
  for (QChar ch : text)
    if (!FromUnicode(ch.unicode())) return false;
  return true;
}

}  // namespace cp1252
