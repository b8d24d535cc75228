/*
 * Holds the text as paragraphs, each with its string, the offsets where its wrapped lines start
 * and the index of its first line. Append splits incoming text at CR, LF or CR LF, adds to the
 * last paragraph and breaks it again from its last line on. SetWidth breaks every paragraph again
 * and renumbers the lines. The constructor starts a paragraph and each paragraph keeps a line
 * start at 0, so there is always at least one line.
 */
#include "word/hosts/builtin/PageText.h"

#include <QTextLayout>
#include <algorithm>

PageText::PageText(const QFont& font) : font_(font) { StartParagraph(); }

void PageText::StartParagraph() {
  if (!paragraphs_.empty()) {
    // A closed paragraph never grows again: no room kept for it.
    paragraphs_.back().text.squeeze();
    paragraphs_.back().lineStarts.shrink_to_fit();
  }
  Paragraph& paragraph = paragraphs_.emplace_back();
  // Every paragraph, even an empty one, holds one line at offset 0. Its number is the line count
  // before this paragraph is added.
  paragraph.lineStarts.push_back(0);
  paragraph.firstLine = lineCount_;
  ++lineCount_;
}

void PageText::BreakLines(Paragraph& paragraph, std::size_t fromLine) {
  const qsizetype start = paragraph.lineStarts[fromLine];
  paragraph.lineStarts.resize(fromLine + 1);
  // Until a positive width is set, the paragraph stays one line from start.
  if (width_ > 0) {
    // Breaking is greedy: the text before `start` keeps its lines, so only
    // what follows is laid out again.
    QTextLayout layout(paragraph.text.mid(start), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width_);
      // The layout's first line is the one already kept at fromLine. textStart counts from start,
      // so start is added back.
      if (line.lineNumber() > 0) paragraph.lineStarts.push_back(static_cast<std::int32_t>(start + line.textStart()));
    }
    layout.endLayout();
    laidOut_ += paragraph.text.size() - start;
  }
}

qsizetype PageText::Append(const QString& text) {
  Paragraph* last = &paragraphs_.back();
  // This is the last paragraph's last line, the first that this append may break again. Every line
  // above it stays as it is.
  const qsizetype firstChanged = last->firstLine + static_cast<qsizetype>(last->lineStarts.size()) - 1;
  // CR LF is one break, as a lone CR or LF, also when it comes in two appends.
  qsizetype from = endsInCarriageReturn_ && text.startsWith(QLatin1Char('\n')) ? 1 : 0;
  if (!text.isEmpty()) endsInCarriageReturn_ = text.back() == QLatin1Char('\r');
  while (from <= text.size()) {
    qsizetype end = from;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    if (end > from) {
      const std::size_t lastLine = last->lineStarts.size() - 1;
      last->text.append(QStringView(text).sliced(from, end - from));
      characters_ += end - from;
      BreakLines(*last, lastLine);
      lineCount_ = last->firstLine + static_cast<qsizetype>(last->lineStarts.size());
    }
    if (end == text.size()) break;
    from = end + 1;
    if (text[end] == QLatin1Char('\r') && from < text.size() && text[from] == QLatin1Char('\n')) ++from;
    // A break at the very end still starts a paragraph, so "a\n" leaves an empty last paragraph
    // for the next append.
    StartParagraph();
    // The pointer is fetched again because adding a paragraph may move the elements of
    // paragraphs_.
    last = &paragraphs_.back();
  }
  return firstChanged;
}

void PageText::SetWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  lineCount_ = 0;
  for (Paragraph& paragraph : paragraphs_) {
    paragraph.firstLine = lineCount_;
    BreakLines(paragraph, 0);
    paragraph.lineStarts.shrink_to_fit();
    lineCount_ += static_cast<qsizetype>(paragraph.lineStarts.size());
  }
}

PageText::Line PageText::LineAt(qsizetype line) const {
  // The last paragraph whose first line is at or before this one.
  auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line,
                             [](qsizetype wanted, const Paragraph& p) { return wanted < p.firstLine; });
  const Paragraph& paragraph = *std::prev(it);
  const auto index = static_cast<std::size_t>(line - paragraph.firstLine);
  const qsizetype start = paragraph.lineStarts[index];
  const qsizetype end =
      index + 1 < paragraph.lineStarts.size() ? paragraph.lineStarts[index + 1] : paragraph.text.size();
  return {std::prev(it) - paragraphs_.begin(), start, QStringView(paragraph.text).sliced(start, end - start)};
}

qsizetype PageText::LineOf(Place place) const {
  const Paragraph& paragraph = paragraphs_[static_cast<std::size_t>(place.paragraph)];
  // An offset exactly at a line start belongs to that line. With starts {0, 40, 80}, offset 40
  // gives the paragraph's second line.
  const auto after = std::upper_bound(paragraph.lineStarts.begin(), paragraph.lineStarts.end(), place.offset);
  return paragraph.firstLine + (after - paragraph.lineStarts.begin()) - 1;
}

PageText::Place PageText::End() const { return {ParagraphCount() - 1, paragraphs_.back().text.size()}; }

QStringList PageText::Paragraphs() const {
  QStringList texts;
  texts.reserve(ParagraphCount());
  for (const Paragraph& paragraph : paragraphs_) texts << paragraph.text;
  return texts;
}

QString PageText::PlainText() const { return TextBetween({}, End()); }

QString PageText::TextBetween(Place from, Place to) const {
  if (to < from) std::swap(from, to);
  QString text;
  qsizetype size = 0;
  // The reserve is each paragraph's length plus one for its LF.
  for (qsizetype p = from.paragraph; p <= to.paragraph; ++p) size += ParagraphText(p).size() + 1;
  text.reserve(size);
  for (qsizetype p = from.paragraph; p <= to.paragraph; ++p) {
    const QString& paragraph = ParagraphText(p);
    const qsizetype start = p == from.paragraph ? from.offset : 0;
    const qsizetype end = p == to.paragraph ? to.offset : paragraph.size();
    text.append(QStringView(paragraph).sliced(start, end - start));
    if (p != to.paragraph) text.append(QLatin1Char('\n'));
  }
  return text;
}

void PageText::Squeeze() {
  // Only the last paragraph and the list itself are squeezed, because StartParagraph already
  // squeezed each closed paragraph.
  paragraphs_.back().text.squeeze();
  paragraphs_.back().lineStarts.shrink_to_fit();
  paragraphs_.shrink_to_fit();
}
