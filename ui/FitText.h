#pragma once
// The largest font, down from a given one, in which a text wrapped at word
// boundaries fits whole in a box: the sentence box never hides the end of a
// long sentence.

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

inline QFont FontThatFits(QFont font, const QString& text, QSize box) {
  constexpr qreal kSmallest = 6.0;  // points; below this nothing is readable
  constexpr qreal kStep = 0.25;
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  while (font.pointSizeF() - kStep >= kSmallest &&
         QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), flags, text).height() > box.height())
    font.setPointSizeF(font.pointSizeF() - kStep);
  return font;
}
