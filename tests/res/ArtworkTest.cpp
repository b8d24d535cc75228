#include <gtest/gtest.h>

#include "res/ArtworkDrawings.h"

namespace {

namespace drawings = artwork::drawings;

// At a screen's device pixel ratio of 2 each picture is drawn with twice the
// pixels across and says so: it shows at its size, sharp, not blown up.
TEST(Artwork, DrawnAtTheScreensPixelRatio) {
  struct Case {
    const char* name;
    QImage (*draw)(qreal scale);
  };
  const Case cases[] = {
      {"Lizard", [](qreal scale) { return drawings::Lizard(scale); }},
      {"PlayGlyph", [](qreal scale) { return drawings::PlayGlyph(scale); }},
      {"PauseGlyph", [](qreal scale) { return drawings::PauseGlyph(scale); }},
      {"StopGlyph", [](qreal scale) { return drawings::StopGlyph(scale); }},
      {"Speaker", [](qreal scale) { return drawings::Speaker(scale); }},
      {"SpeakerCrossed", [](qreal scale) { return drawings::SpeakerCrossed(scale); }},
      {"ProgramIcon", [](qreal scale) { return drawings::ProgramIcon(scale); }},
      {"CardLogo", [](qreal scale) { return drawings::CardLogo(scale); }},
      {"SmallCardLogo", [](qreal scale) { return drawings::SmallCardLogo(scale); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage once = c.draw(1);
    const QImage twice = c.draw(2);
    EXPECT_EQ(twice.size(), once.size() * 2);
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(once.size()));
  }
  // The curves drawn at that size, not the small picture blown up.
  const QImage lizard = drawings::Lizard(2);
  EXPECT_NE(lizard, drawings::Lizard().scaled(lizard.size()).convertToFormat(lizard.format()));
}

}  // namespace
