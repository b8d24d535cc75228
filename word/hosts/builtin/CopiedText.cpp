/*
 * Clipboard data offering plain text and HTML, each built only when retrieveData is asked for it,
 * from the paragraphs and font family it was given. Any other type goes to QMimeData's own lookup.
 */
#include "word/hosts/builtin/CopiedText.h"

namespace {
const QString kPlain = QStringLiteral("text/plain");
const QString kHtml = QStringLiteral("text/html");
}  // namespace

CopiedText::CopiedText(QStringList paragraphs, QString fontFamily)
    : paragraphs_(std::move(paragraphs)), fontFamily_(std::move(fontFamily)) {}

QStringList CopiedText::formats() const { return {kPlain, kHtml}; }

QVariant CopiedText::retrieveData(const QString& mimeType, QMetaType type) const {
  // Paragraphs are joined by LF with nothing after the last, so {"a", "b"} gives "a\nb".
  if (mimeType == kPlain) return paragraphs_.join(QLatin1Char('\n'));
  if (mimeType == kHtml) return ParagraphsAsHtml(paragraphs_, fontFamily_);
  return QMimeData::retrieveData(mimeType, type);
}

QString ParagraphsAsHtml(const QStringList& paragraphs, const QString& fontFamily) {
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
                     "<body style=\"font-family:'%1'; font-size:12pt\">\n")
                     .arg(fontFamily.toHtmlEscaped());
  qsizetype size = html.size();
  // The estimate per paragraph is its length, a sixteenth more for escapes, and 8 for "<p></p>\n".
  // A 32-character paragraph reserves 42.
  for (const QString& paragraph : paragraphs) size += paragraph.size() + paragraph.size() / 16 + 8;
  html.reserve(size);
  for (const QString& paragraph : paragraphs)
    html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>\n");
  html += QStringLiteral("</body></html>\n");
  return html;
}
