#pragma once
// The program's pictures, drawn with QPainter at the sizes the windows need:
// this file is their source. Those the main window shows at start are drawn
// at build time into the program (BakedArtwork); the others when first shown.
// Nothing here needs a running application but the banner's text.

#include <QImage>

namespace artwork::drawings {

QImage Lizard();          // 123 x 82: a lizard in a deck chair under a beach umbrella
QImage PlayGlyph();       // 16 x 16: a black triangle pointing right
QImage PauseGlyph();      // 16 x 16: two black vertical bars
QImage StopGlyph();       // 16 x 16: a black square
QImage Speaker();         // 29 x 29
QImage SpeakerCrossed();  // 29 x 29: the same, crossed out by a red X
QImage ProgramIcon();     // 32 x 32: a stylised W
QImage TitleBanner();     // 350 x 250
QImage CardLogo();        // 41 x 24: a generic payment card
QImage SmallCardLogo();   // 34 x 21: another one

// The pictures baked into the program, by the name their pixels bear there.
struct Baked {
  const char* name;
  QImage (*draw)();
};
inline constexpr Baked kBaked[] = {
    {"Lizard", Lizard},   {"PlayGlyph", PlayGlyph},           {"PauseGlyph", PauseGlyph},   {"StopGlyph", StopGlyph},
    {"Speaker", Speaker}, {"SpeakerCrossed", SpeakerCrossed}, {"ProgramIcon", ProgramIcon},
};

}  // namespace artwork::drawings
