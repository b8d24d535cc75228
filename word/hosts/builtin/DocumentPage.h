#pragma once
// One document of the built-in word processor: a page of white paper that
// text is appended to, that scrolls as the program asks, and that the user
// can read, select, copy and save.
//
// The text lives in a PageText (paragraphs cut into lines) and only the lines
// in view are painted: a typed character lays out and repaints the last line
// alone, and the document holds about two bytes a character. A QTextEdit laid
// the whole paragraph out again and repainted it at each character, and kept
// every paragraph's glyphs (about eight bytes a character).

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QString>
#include <QTextCharFormat>
#include <memory>

#include "word/hosts/builtin/PageText.h"

class QTextDocument;

class DocumentPage final : public QAbstractScrollArea {
  Q_OBJECT
 public:
  DocumentPage(QString name, QWidget* parent = nullptr);
  ~DocumentPage() override;

  const QString& name() const { return name_; }

  // Appends at the end; CR LF, a lone CR or a lone LF makes one paragraph
  // break. The view keeps following the end unless the user scrolled away.
  void Append(const QString& text);
  // Moves the view down by this many lines.
  void ScrollLines(int lines);
  // Moves the view to this percentage of its range, never so far up that the
  // newest text leaves the view.
  void ScrollToPercent(int percent);

  // The whole text, paragraphs joined by LF (named as QTextEdit names it).
  QString toPlainText() const { return text_.PlainText(); }
  const PageText& text() const { return text_; }
  // The text as a rich text document (the page's font and paragraph spacing
  // on it), as the OpenDocument and HTML writers want it.
  std::unique_ptr<QTextDocument> ToTextDocument() const;

  // Writes the text in QTextDocumentWriter's format ("odf", "html" or
  // "plaintext"). Empty on success, else the reason.
  QString SaveTo(const QString& fileName, const QByteArray& format);
  // Text that was typed since the last save.
  bool HasUnsavedText() const;

  // The user's selection; empty when none.
  QString SelectedText() const { return text_.TextBetween(anchor_, cursor_); }
  void SelectAll();
  // Gives back the room kept for the text's growth: for a document no longer
  // typed into.
  void Squeeze() { text_.Squeeze(); }

  // How many lines were painted since the count was reset: what a repaint
  // cost, for tests.
  qsizetype PaintedLines() const { return paintedLines_; }
  void ResetPaintedLines() { paintedLines_ = 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool ShowsTheEnd() const;
  void KeepTheEndInView();
  // The page's height and the scroll bar's range after the text changed.
  void UpdateScrollRange();
  // Where a line's top is on the page (not in the view), and which line
  // holds a height of the page.
  qint64 LineTop(qsizetype line) const;
  qsizetype LineAtHeight(qint64 y) const;
  // The place under a point of the view.
  PageText::Place PlaceAt(const QPoint& point) const;
  // The x of a character of a line, from the text's left edge.
  qreal XOf(QStringView line, qsizetype offset) const;
  void CopySelection(QClipboard::Mode mode) const;

  QString name_;
  PageText text_;
  QTextCharFormat paper_;  // every character's format in a saved document
  int lineHeight_;
  int paragraphGap_;  // some air after each paragraph
  PageText::Place anchor_;
  PageText::Place cursor_;
  bool selecting_ = false;
  bool unsaved_ = false;
  qsizetype paintedLines_ = 0;
};
