#pragma once
// The look the windows share: a small classic dialog font and the
// underlined link font.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "ui/ReadableColour.h"

// About the size of the classic 8-point dialog font, whatever the desktop's.
inline void UseClassicFont(QWidget* window) {
  QFont classic = window->font();
  classic.setPointSizeF(8.25);
  window->setFont(classic);
}

inline QFont LinkFont(QFont font) {
  font.setUnderline(true);
  return font;
}

// The colour of a link while the mouse is over it.
inline const QColor kLinkHoverBlue(0, 0, 255);

// The colour asked for, or, in a colour scheme where it would not be
// readable on the label's ground (its window's: the window hears of a new
// scheme before its labels do), the same hue made readable.
inline void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, ReadableOn(colour, label->window()->palette().color(label->backgroundRole())));
  label->setPalette(colours);
}

// A fixed-size window with a title and a close box, a minimize button only
// when asked, never a maximize button. `kind` is Qt::Window or Qt::Dialog.
inline void UseFixedFrame(QWidget* window, Qt::WindowType kind, bool minimize = false) {
  Qt::WindowFlags flags =
      kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimize) flags |= Qt::WindowMinimizeButtonHint;
  window->setWindowFlags(flags);
}
