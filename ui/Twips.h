#pragma once
// The window layouts are given in twips: 15 to a pixel at 96 dots per inch.
// Qt scales these device-independent pixels for the screen.

#include <QAnyStringView>
#include <QRect>
#include <QSize>
#include <utility>

class QWidget;

constexpr int Px(int twips) { return (twips + 7) / 15; }
inline QRect TwipsRect(int x, int y, int width, int height) { return {Px(x), Px(y), Px(width), Px(height)}; }
inline QSize TwipsSize(int width, int height) { return {Px(width), Px(height)}; }

// A control of a window's layout, in `parent`, under its name (tests and
// tools find it by that name) and at its place; `arguments` go to its
// constructor before the parent (a text, an orientation).
template <class Control, class... Arguments>
Control* PlaceControl(QWidget* parent, QAnyStringView name, const QRect& place, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
  control->setObjectName(name);
  control->setGeometry(place);
  return control;
}
