#pragma once
// The look the windows share: a small classic dialog font and the
// underlined link font.

#include <QFont>
#include <QWidget>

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
