#pragma once
// A label whose picture is painted when the label is first shown rather than
// when its window is built: a window loaded hidden at start (the about
// window, for its icon) then costs its pictures, and the fonts they are
// drawn with, only when the user opens it. Drawn for the pixel ratio of the
// screen it shows on.

#include <QPixmap>

class QLabel;

void SetPictureOnFirstShow(QLabel* label, QPixmap (*paint)(qreal ratio));
