#pragma once
// The program's pictures, drawn with QPainter at the sizes the windows need:
// this file is their source.
// Nothing here needs a running application but the banner's text.

#include <QColor>
#include <QImage>

namespace artwork::drawings {

// Each is drawn `scale` times as many pixels across as its size says, for a
// screen of that device pixel ratio (the image says so: it shows at its size,
// sharp). The glyphs and loudspeakers draw their lines in `ink`, black but
// in colour schemes where black would not show.
QImage Lizard(qreal scale = 1);                             // 123 x 82: a lizard in a deck chair under a beach umbrella
QImage PlayGlyph(qreal scale = 1, QColor ink = Qt::black);  // 16 x 16: a black triangle pointing right
QImage PauseGlyph(qreal scale = 1, QColor ink = Qt::black);      // 16 x 16: two black vertical bars
QImage StopGlyph(qreal scale = 1, QColor ink = Qt::black);       // 16 x 16: a black square
QImage Speaker(qreal scale = 1, QColor ink = Qt::black);         // 29 x 29
QImage SpeakerCrossed(qreal scale = 1, QColor ink = Qt::black);  // 29 x 29: the same, crossed out by a red X
QImage ProgramIcon(qreal scale = 1);                             // 32 x 32: a stylised W
QImage TitleBanner(qreal scale = 1);                             // 350 x 250
QImage CardLogo(qreal scale = 1);                                // 41 x 24: a generic payment card
QImage SmallCardLogo(qreal scale = 1);                           // 34 x 21: another one

}  // namespace artwork::drawings
