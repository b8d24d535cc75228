#pragma once
// A document's text on the clipboard: its paragraphs as they were at the
// copy (shared with the page, which only ever grows its last one), made into
// plain text or HTML only when a program asks for them at a paste. A long
// document is copied in the time it takes to count its paragraphs.

#include <QMimeData>
#include <QString>
#include <QStringList>

class CopiedText final : public QMimeData {
  Q_OBJECT
 public:
  // The paragraphs, and the font family the HTML names.
  CopiedText(QStringList paragraphs, QString fontFamily);

  QStringList formats() const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  QStringList paragraphs_;
  QString fontFamily_;
};

// The paragraphs as an HTML page in this font.
QString ParagraphsAsHtml(const QStringList& paragraphs, const QString& fontFamily);
