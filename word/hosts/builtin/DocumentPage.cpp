#include "word/hosts/builtin/DocumentPage.h"

#include <QBuffer>
#include <QFile>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextDocumentWriter>

#include "generator/AtomicFile.h"

namespace {

constexpr int kPageMargin = 56;  // about 1.5 cm at 96 dpi

QString NormalisedBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

DocumentPage::DocumentPage(QString name, QWidget* parent) : QTextEdit(parent), name_(std::move(name)) {
  setObjectName(name_);
  // The machine types here; the user reads, selects and copies.
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setFrameShape(QFrame::NoFrame);

  QFont paper(QStringLiteral("DejaVu Serif"));
  paper.setStyleHint(QFont::Serif);
  paper.setPointSize(12);
  // Latin text needs no complex shaping; skipping it halves the cost of laying
  // out the paragraph that grows with every typed character.
  paper.setStyleStrategy(QFont::PreferNoShaping);
  setFont(paper);
  document()->setDefaultFont(paper);
  document()->setDocumentMargin(kPageMargin);

  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);

  end_ = QTextCursor(document());
  end_.movePosition(QTextCursor::End);
  // Some air between paragraphs; each new paragraph inherits it.
  QTextBlockFormat paragraph;
  paragraph.setBottomMargin(QFontMetrics(paper).lineSpacing() * 0.6);
  end_.setBlockFormat(paragraph);
  // The font on the text itself, in the property Qt's OpenDocument writer
  // reads (the single family): the default font alone is not saved, and a
  // saved .odt would say "Sans" under a serif page.
  paper_.setFont(paper);
  paper_.setProperty(QTextFormat::FontFamily, paper.family());
  end_.setBlockCharFormat(paper_);
}

bool DocumentPage::ShowsTheEnd() const {
  const QScrollBar* bar = verticalScrollBar();
  return bar->value() >= bar->maximum() - fontMetrics().lineSpacing();
}

void DocumentPage::KeepTheEndInView() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void DocumentPage::Append(const QString& text) {
  const bool following = ShowsTheEnd();
  // A cursor kept at the end: each append costs the same however long the
  // document grows.
  end_.movePosition(QTextCursor::End);
  end_.insertText(NormalisedBreaks(text), paper_);
  if (!text.isEmpty()) unsaved_ = true;
  if (following) KeepTheEndInView();
}

void DocumentPage::ScrollLines(int lines) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + lines * fontMetrics().lineSpacing());
}

void DocumentPage::ScrollToPercent(int percent) {
  QScrollBar* bar = verticalScrollBar();
  const int wanted = static_cast<int>(static_cast<qint64>(bar->maximum()) * percent / 100);
  // The last line stays in view: the bottom margin is all that may hide.
  const int endInView = bar->maximum() - kPageMargin;
  bar->setValue(std::max(wanted, endInView));
}

QString DocumentPage::SaveTo(const QString& fileName, const QByteArray& format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, format);
  if (!writer.write(document())) return tr("le format n'a pas pu être écrit");
  const std::string reason =
      ReplaceFileContents(QFile::encodeName(fileName).toStdString(),
                          std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.size())));
  if (!reason.empty()) return QString::fromUtf8(reason);
  unsaved_ = false;
  return {};
}

bool DocumentPage::HasUnsavedText() const { return unsaved_; }
