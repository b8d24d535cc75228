#pragma once
// The icon every window of the program wears: the icon theme's when the
// package installed it there (the desktop's own theme may draw it its way;
// hicolor holds it at every size, from 16 to 256 pixels, and as an SVG),
// else the same picture drawn by the program at those sizes (a copy run
// from its build folder).

#include <QIcon>

// Made once and given to the application, which gives it to every window
// that has none of its own (the document window, the message boxes).
QIcon ProgramWindowIcon();
