#include "word/hosts/builtin/DocumentPage.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <algorithm>

#include "generator/AtomicFile.h"
#include "word/hosts/builtin/SteadyScrollBar.h"

namespace {

constexpr int kPageMargin = 56;  // about 1.5 cm at 96 dpi

QFont PaperFont() {
  QFont paper(QStringLiteral("DejaVu Serif"));
  paper.setStyleHint(QFont::Serif);
  paper.setPointSize(12);
  // Latin text needs no complex shaping; skipping it halves the cost of
  // laying out a line.
  paper.setStyleStrategy(QFont::PreferNoShaping);
  return paper;
}

}  // namespace

DocumentPage::DocumentPage(QString name, QWidget* parent)
    : QAbstractScrollArea(parent), name_(std::move(name)), text_(PaperFont()) {
  setObjectName(name_);
  setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  const QFont paper = PaperFont();
  setFont(paper);
  const QFontMetrics metrics(paper);
  lineHeight_ = metrics.height();
  paragraphGap_ = qRound(metrics.lineSpacing() * 0.6);
  verticalScrollBar()->setSingleStep(metrics.lineSpacing());

  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);

  // The font on the text itself, in the property Qt's OpenDocument writer
  // reads (the single family): the default font alone is not saved, and a
  // saved .odt would say "Sans" under a serif page.
  paper_.setFont(paper);
  paper_.setProperty(QTextFormat::FontFamily, paper.family());
}

DocumentPage::~DocumentPage() = default;

qint64 DocumentPage::LineTop(qsizetype line) const {
  const qsizetype paragraph = line < text_.LineCount() ? text_.LineAt(line).paragraph : text_.ParagraphCount();
  return kPageMargin + qint64{lineHeight_} * line + qint64{paragraphGap_} * paragraph;
}

qsizetype DocumentPage::LineAtHeight(qint64 y) const {
  // The last paragraph starting at or above y, then the line in it.
  qsizetype low = 0, high = text_.ParagraphCount() - 1;
  while (low < high) {
    const qsizetype middle = (low + high + 1) / 2;
    if (LineTop(text_.FirstLineOf(middle)) <= y)
      low = middle;
    else
      high = middle - 1;
  }
  const qsizetype first = text_.FirstLineOf(low);
  const qsizetype lines = (low + 1 < text_.ParagraphCount() ? text_.FirstLineOf(low + 1) : text_.LineCount()) - first;
  const qsizetype within = std::clamp<qint64>((y - LineTop(first)) / lineHeight_, 0, lines - 1);
  return first + within;
}

void DocumentPage::UpdateScrollRange() {
  const qint64 height = LineTop(text_.LineCount()) + kPageMargin;
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(viewport()->height());
  bar->setRange(0, static_cast<int>(std::max<qint64>(0, height - viewport()->height())));
}

bool DocumentPage::ShowsTheEnd() const {
  const QScrollBar* bar = verticalScrollBar();
  // Within a line (the bar's step) of the end. The step, not the font's
  // metrics again: this is asked at each character typed.
  return bar->value() >= bar->maximum() - bar->singleStep();
}

void DocumentPage::KeepTheEndInView() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void DocumentPage::Append(const QString& text) {
  if (text.isEmpty()) return;
  const bool following = ShowsTheEnd();
  const qsizetype firstChanged = text_.Append(text);
  unsaved_ = true;
  UpdateScrollRange();
  if (following) KeepTheEndInView();
  // Only the lines that changed are painted again; a scroll above moved the
  // rest of the view as it was.
  const qint64 top = LineTop(firstChanged) - verticalScrollBar()->value();
  const qint64 bottom = LineTop(text_.LineCount() - 1) + lineHeight_ - verticalScrollBar()->value();
  if (bottom > 0 && top < viewport()->height())
    viewport()->update(0, static_cast<int>(std::max<qint64>(top, 0)), viewport()->width(),
                       static_cast<int>(std::min<qint64>(bottom, viewport()->height()) - std::max<qint64>(top, 0)));
}

void DocumentPage::ScrollLines(int lines) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + lines * bar->singleStep());
}

void DocumentPage::ScrollToPercent(int percent) {
  QScrollBar* bar = verticalScrollBar();
  const int wanted = static_cast<int>(static_cast<qint64>(bar->maximum()) * percent / 100);
  // The last line stays in view: the bottom margin is all that may hide.
  const int endInView = bar->maximum() - kPageMargin;
  bar->setValue(std::max(wanted, endInView));
}

void DocumentPage::scrollContentsBy(int dx, int dy) {
  // What was in view moves; only the strip it uncovers is painted.
  viewport()->scroll(dx, dy);
}

void DocumentPage::resizeEvent(QResizeEvent* event) {
  const bool following = ShowsTheEnd();
  // The line at the top of the view stays there when the lines are cut again.
  const PageText::Line top = text_.LineAt(LineAtHeight(verticalScrollBar()->value()));
  text_.SetWidth(std::max(1, viewport()->width() - 2 * kPageMargin));
  UpdateScrollRange();
  if (following)
    KeepTheEndInView();
  else
    verticalScrollBar()->setValue(static_cast<int>(LineTop(text_.LineOf({top.paragraph, top.start}))));
  QAbstractScrollArea::resizeEvent(event);
}

qreal DocumentPage::XOf(QStringView line, qsizetype offset) const {
  return QFontMetricsF(font()).horizontalAdvance(line.first(offset).toString());
}

void DocumentPage::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  const qint64 scroll = verticalScrollBar()->value();
  const QRect dirty = event->rect();
  const qsizetype first = LineAtHeight(scroll + dirty.top());
  const qsizetype last = LineAtHeight(scroll + dirty.bottom());
  const PageText::Place from = std::min(anchor_, cursor_);
  const PageText::Place to = std::max(anchor_, cursor_);
  const int ascent = fontMetrics().ascent();
  const QColor ink = palette().color(QPalette::Text);
  for (qsizetype index = first; index <= last; ++index) {
    const PageText::Line line = text_.LineAt(index);
    const int top = static_cast<int>(LineTop(index) - scroll);
    // The margins and the air between paragraphs hold no line.
    if (top >= dirty.bottom() + 1 || top + lineHeight_ <= dirty.top()) continue;
    const QString text = line.text.toString();
    painter.setPen(ink);
    painter.drawText(QPointF(kPageMargin, top + ascent), text);
    ++paintedLines_;

    // The selected part of the line, in the highlight's colours.
    const PageText::Place lineStart{line.paragraph, line.start};
    const PageText::Place lineEnd{line.paragraph, line.start + line.text.size()};
    if (from == to || to <= lineStart || lineEnd < from) continue;
    const qsizetype selStart = std::max(from, lineStart).offset - line.start;
    const qsizetype selEnd = std::min(to, lineEnd).offset - line.start;
    const qreal left = kPageMargin + XOf(line.text, selStart);
    // A selection that goes on past the paragraph's end shows a space's width.
    const qreal right = kPageMargin + XOf(line.text, selEnd) +
                        (to > lineEnd && lineEnd.offset == text_.ParagraphText(line.paragraph).size()
                             ? fontMetrics().horizontalAdvance(QLatin1Char(' '))
                             : 0);
    const QRectF band(QPointF(left, top), QPointF(right, top + lineHeight_));
    painter.save();
    painter.setClipRect(band);
    painter.fillRect(band, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(QPointF(kPageMargin, top + ascent), text);
    painter.restore();
  }
}

PageText::Place DocumentPage::PlaceAt(const QPoint& point) const {
  const qint64 y = verticalScrollBar()->value() + point.y();
  if (y < kPageMargin) return {};
  const PageText::Line line = text_.LineAt(LineAtHeight(y));
  QTextLayout layout(line.text.toString(), font());
  layout.beginLayout();
  QTextLine laid = layout.createLine();
  layout.endLayout();
  const qsizetype offset = laid.isValid() ? laid.xToCursor(point.x() - kPageMargin) : 0;
  return {line.paragraph, line.start + std::min<qsizetype>(offset, line.text.size())};
}

void DocumentPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  cursor_ = PlaceAt(event->position().toPoint());
  if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
  selecting_ = true;
  viewport()->update();
}

void DocumentPage::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_) return QAbstractScrollArea::mouseMoveEvent(event);
  const QPoint point = event->position().toPoint();
  // Dragging past the view's edge scrolls it.
  if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (point.y() > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  cursor_ = PlaceAt(point);
  viewport()->update();
}

void DocumentPage::mouseReleaseEvent(QMouseEvent* event) {
  if (!selecting_ || event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  selecting_ = false;
  // As every X11 program: the selection is the primary selection too.
  if (anchor_ != cursor_) CopySelection(QClipboard::Selection);
}

void DocumentPage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  // The word under the pointer.
  const PageText::Place at = PlaceAt(event->position().toPoint());
  const QString& paragraph = text_.ParagraphText(at.paragraph);
  qsizetype start = at.offset, end = at.offset;
  while (start > 0 && paragraph[start - 1].isLetterOrNumber()) --start;
  while (end < paragraph.size() && paragraph[end].isLetterOrNumber()) ++end;
  anchor_ = {at.paragraph, start};
  cursor_ = {at.paragraph, end};
  viewport()->update();
  if (anchor_ != cursor_) CopySelection(QClipboard::Selection);
}

void DocumentPage::SelectAll() {
  anchor_ = {};
  cursor_ = text_.End();
  viewport()->update();
}

void DocumentPage::CopySelection(QClipboard::Mode mode) const {
  if (anchor_ != cursor_) QApplication::clipboard()->setText(SelectedText(), mode);
}

void DocumentPage::keyPressEvent(QKeyEvent* event) {
  QScrollBar* bar = verticalScrollBar();
  if (event->matches(QKeySequence::Copy))
    CopySelection(QClipboard::Clipboard);
  else if (event->matches(QKeySequence::SelectAll))
    SelectAll();
  else if (event->matches(QKeySequence::MoveToStartOfDocument))
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
  else if (event->matches(QKeySequence::MoveToEndOfDocument))
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
  else
    QAbstractScrollArea::keyPressEvent(event);
}

void DocumentPage::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copier"), this, [this] { CopySelection(QClipboard::Clipboard); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(anchor_ != cursor_);
  menu.addAction(tr("Tout &sélectionner"), this, &DocumentPage::SelectAll)->setShortcut(QKeySequence::SelectAll);
  menu.exec(event->globalPos());
}

std::unique_ptr<QTextDocument> DocumentPage::ToTextDocument() const {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font());
  document->setUndoRedoEnabled(false);
  QTextCursor end(document.get());
  // Some air between paragraphs, as on the page.
  QTextBlockFormat paragraph;
  paragraph.setBottomMargin(fontMetrics().lineSpacing() * 0.6);
  end.setBlockFormat(paragraph);
  end.setBlockCharFormat(paper_);
  for (qsizetype p = 0; p < text_.ParagraphCount(); ++p) {
    if (p > 0) end.insertBlock(paragraph, paper_);
    end.insertText(text_.ParagraphText(p), paper_);
  }
  return document;
}

QString DocumentPage::SaveTo(const QString& fileName, const QByteArray& format) {
  QByteArray bytes;
  if (format == "plaintext") {
    // What the plain text writer would write, without a rich text copy of a
    // document that may be long.
    bytes = toPlainText().toUtf8();
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    if (!writer.write(ToTextDocument().get())) return tr("le format n'a pas pu être écrit");
  }
  const std::string reason =
      ReplaceFileContents(QFile::encodeName(fileName).toStdString(),
                          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!reason.empty()) return QString::fromUtf8(reason);
  unsaved_ = false;
  return {};
}

bool DocumentPage::HasUnsavedText() const { return unsaved_; }
