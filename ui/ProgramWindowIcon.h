#pragma once
// The icon every window of the program wears: the icon theme's when the
// package installed it there (the desktop's own theme may draw it its way;
// hicolor holds it at every size, from 16 to 256 pixels, and as an SVG),
// else the same picture drawn by the program at those sizes (a copy run
// from its build folder).

#include <QIcon>

class QWidget;

QIcon ProgramWindowIcon();

// The windows take the application's icon (the about window's, which the
// others take at their load): at start its one size of 32 pixels
// (artwork::StartIcon), this one once `main` has been painted. A
// window given every size costs the start a few milliseconds (drawing them,
// or reading the theme's files, and a quarter of a megabyte for the X
// server).
void WearProgramIconOncePainted(QWidget& main);
