#include "ui/ExpressionTextCheck.h"

#include <QStringList>

#include "generator/Cp1252.h"

namespace {

// The most characters named at once: the box under the text is small.
constexpr int kMostNamed = 5;

bool IsLineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

QString CodeOf(char32_t c) {
  return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString ControlName(char32_t c) { return c == '\t' ? QStringLiteral("tabulation") : CodeOf(c); }

// A character as the user can recognise it: itself, or its code when it
// would not show on its own (a combining accent, an invisible character).
QString Shown(char32_t c) {
  const QString text = QString::fromUcs4(&c, 1);
  const QChar::Category category = QChar::category(c);
  const bool visible = QChar::isPrint(c) && category != QChar::Mark_NonSpacing &&
                       category != QChar::Mark_SpacingCombining && category != QChar::Mark_Enclosing &&
                       category != QChar::Separator_Space;
  return visible ? text : CodeOf(c);
}

}  // namespace

QString ExpressionRefusal(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  for (uint c : characters)
    if (IsLineBreak(c)) return QStringLiteral("Saut de ligne refusé (une seule ligne).");
  for (uint c : characters)
    if (IsControl(c)) return QStringLiteral("Caractère de contrôle refusé (%1).").arg(ControlName(c));
  // The file's reader strips spaces (code 32 only) before it looks for "[".
  int first = 0;
  while (first < text.size() && text[first] == QLatin1Char(' ')) ++first;
  if (first < text.size() && text[first] == QLatin1Char('['))
    return QStringLiteral("« [ » en tête refusé : relu comme une section.");
  QStringList unstorable;
  bool more = false;
  for (uint c : characters) {
    if (cp1252::FromUnicode(c)) continue;
    const QString shown = Shown(c);
    if (unstorable.contains(shown)) continue;
    if (unstorable.size() == kMostNamed) {
      more = true;
      break;
    }
    unstorable << shown;
  }
  if (unstorable.isEmpty()) return {};
  return QStringLiteral("Impossible à enregistrer : %1%2")
      .arg(unstorable.join(QLatin1Char(' ')), more ? QStringLiteral(" …") : QString());
}

QString SurvivalWarning(const QString& text) {
  if (text.isEmpty()) return {};
  int first = 0;
  while (first < text.size() && text[first] == QLatin1Char(' ')) ++first;
  if (first == text.size()) return QStringLiteral("Espaces seuls : ne sera pas relu depuis le fichier.");
  if (text[first] == QLatin1Char('#')) return QStringLiteral("« # » en tête : relu comme un commentaire.");
  if (first > 0 || text.endsWith(QLatin1Char(' ')))
    return QStringLiteral("Espaces en début ou en fin : perdus à la relecture.");
  return {};
}
