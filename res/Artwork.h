#pragma once
// The program's pictures, as the windows take them. ArtworkDrawings draws
// them (and says what each shows, at what size) when asked for. Each for a
// screen of device pixel ratio `ratio`: drawn with that many pixels to each
// of the window's, so that a scaled screen shows it sharp rather than blown
// up.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace artwork {

QPixmap Lizard(qreal ratio = 1);
QPixmap PlayGlyph(qreal ratio = 1, const QColor& ink = Qt::black);
QPixmap PauseGlyph(qreal ratio = 1, const QColor& ink = Qt::black);
QPixmap StopGlyph(qreal ratio = 1, const QColor& ink = Qt::black);
QPixmap Speaker(qreal ratio = 1, const QColor& ink = Qt::black);
QPixmap SpeakerCrossed(qreal ratio = 1, const QColor& ink = Qt::black);
// The program's icon at each size the install gives the icon theme (16 to
// 256 pixels, the list in res/CMakeLists.txt): a task switcher or a dock
// takes the one it shows, a scaled screen a larger one, none blown up.
QIcon ProgramIcon();
// Its one size of 32 pixels, for the start.
QIcon StartIcon();
// The about window's, drawn now.
QPixmap TitleBanner(qreal ratio = 1);
QPixmap CardLogo(qreal ratio = 1);
QPixmap SmallCardLogo(qreal ratio = 1);

}  // namespace artwork
