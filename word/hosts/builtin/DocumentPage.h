#pragma once
// One document of the built-in word processor: a page of white paper that
// text is appended to, that scrolls as the program asks, and that the user
// can read, copy and save.

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

class DocumentPage final : public QTextEdit {
  Q_OBJECT
 public:
  DocumentPage(QString name, QWidget* parent = nullptr);

  const QString& name() const { return name_; }

  // Appends at the end; CR LF, a lone CR or a lone LF makes one paragraph
  // break. The view keeps following the end unless the user scrolled away.
  void Append(const QString& text);
  // Moves the view down by this many lines.
  void ScrollLines(int lines);
  // Moves the view to this percentage of its range, never so far up that the
  // newest text leaves the view.
  void ScrollToPercent(int percent);

  // Writes the text in QTextDocumentWriter's format ("odf", "html" or
  // "plaintext"). Empty on success, else the reason.
  QString SaveTo(const QString& fileName, const QByteArray& format);
  // Text that was typed since the last save.
  bool HasUnsavedText() const;

 private:
  bool ShowsTheEnd() const;
  void KeepTheEndInView();

  QString name_;
  QTextCursor end_;
  QTextCharFormat paper_;  // every typed character's format
  bool unsaved_ = false;
};
