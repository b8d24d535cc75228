#pragma once
// The text of one document as the page shows it: paragraphs, each cut into
// the lines that fit the page's width. Appending lays out only the last line
// of the last paragraph, whose earlier lines an append cannot move: the cost
// of a typed character stays that of one line however long the paragraph or
// the document grows. About two bytes a character: the text and a line table.
// No widgets.

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class PageText {
 public:
  // Where a character is: the paragraph, and the character in it.
  struct Place {
    qsizetype paragraph = 0;
    qsizetype offset = 0;
    auto operator<=>(const Place&) const = default;
  };

  explicit PageText(const QFont& font);

  // Appends at the end; CR LF, a lone CR or a lone LF makes one paragraph
  // break. The lines that changed, counted from the first line of the page
  // (see LineCount), are [first, LineCount()).
  qsizetype Append(const QString& text);
  // Cuts every paragraph again into lines of this width (at first 0: a line
  // for each paragraph).
  void SetWidth(qreal width);

  qsizetype ParagraphCount() const { return static_cast<qsizetype>(paragraphs_.size()); }
  const QString& ParagraphText(qsizetype paragraph) const { return paragraphs_[paragraph].text; }
  qsizetype LineCount() const { return lineCount_; }

  // The line of the page at this index: its paragraph, where it starts and
  // its text. Lines are numbered from 0 through every paragraph.
  struct Line {
    qsizetype paragraph;
    qsizetype start;
    QStringView text;
  };
  Line LineAt(qsizetype line) const;
  // The index of the first line of this paragraph, and of the line holding a
  // place.
  qsizetype FirstLineOf(qsizetype paragraph) const { return paragraphs_[paragraph].firstLine; }
  qsizetype LineOf(Place place) const;

  // The whole text, paragraphs joined by LF; and the part between two places.
  QString PlainText() const;
  QString TextBetween(Place from, Place to) const;
  Place End() const;
  // Every paragraph, sharing its text with the page (no copy is made).
  QStringList Paragraphs() const;
  qsizetype CharacterCount() const { return characters_; }

  // Gives back the room kept for growth (the text keeps growing only at the
  // end of its last paragraph).
  void Squeeze();

  // How many characters were handed to the line breaker since the count was
  // reset: an append's cost, for tests.
  qsizetype LaidOutCharacters() const { return laidOut_; }
  void ResetLaidOutCharacters() { laidOut_ = 0; }

 private:
  struct Paragraph {
    QString text;
    std::vector<std::int32_t> lineStarts;  // the first is 0
    qsizetype firstLine = 0;               // of the page
  };

  // Cuts the paragraph's text into lines again from its line `fromLine` on.
  void BreakLines(Paragraph& paragraph, std::size_t fromLine);
  void StartParagraph();

  QFont font_;
  qreal width_ = 0;
  std::vector<Paragraph> paragraphs_;
  qsizetype lineCount_ = 0;
  qsizetype characters_ = 0;
  qsizetype laidOut_ = 0;
  bool endsInCarriageReturn_ = false;  // a LF next is the same break
};
