#pragma once
// The program's pictures, at the sizes the windows need. ArtworkDrawings
// draws them: the start pictures at build time, the others when asked for.

#include <QIcon>
#include <QPixmap>

namespace artwork {

QPixmap Lizard();          // 123 x 82: a lizard in a deck chair under a beach umbrella
QPixmap PlayGlyph();       // 16 x 16: a black triangle pointing right
QPixmap PauseGlyph();      // 16 x 16: two black vertical bars
QPixmap StopGlyph();       // 16 x 16: a black square
QPixmap Speaker();         // 29 x 29
QPixmap SpeakerCrossed();  // 29 x 29: the same, crossed out by a red X
QIcon ProgramIcon();       // 32 x 32: a stylised W
QPixmap TitleBanner();     // 350 x 250
QPixmap CardLogo();        // 41 x 24: a generic payment card
QPixmap SmallCardLogo();   // 34 x 21: another one

}  // namespace artwork
