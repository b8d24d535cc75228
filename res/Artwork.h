#pragma once
// The program's pictures, as the windows take them. ArtworkDrawings draws
// them (and says what each shows, at what size): the main window's at build
// time, the others when asked for.

#include <QIcon>
#include <QPixmap>

namespace artwork {

// The main window's, from the pixels the build drew.
QPixmap Lizard();
QPixmap PlayGlyph();
QPixmap PauseGlyph();
QPixmap StopGlyph();
QPixmap Speaker();
QPixmap SpeakerCrossed();
QIcon ProgramIcon();
// The about window's, drawn now.
QPixmap TitleBanner();
QPixmap CardLogo();
QPixmap SmallCardLogo();

}  // namespace artwork
