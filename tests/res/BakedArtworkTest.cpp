#include <gtest/gtest.h>

#include "res/ArtworkDrawings.h"
#include "res/BakedArtwork.h"

namespace {

struct BakedCase {
  const char* name;
  QImage (*draw)();
  const artwork::BakedPicture* baked;
};

class BakedArtwork : public testing::TestWithParam<BakedCase> {};

// The build drew them with the code the program has now: the same pixels,
// or the build did not redraw a changed picture.
TEST_P(BakedArtwork, HoldsThePicturesDrawingPixelForPixel) {
  const BakedCase& c = GetParam();
  const QImage drawn = c.draw().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage baked = c.baked->Image();
  ASSERT_EQ(baked.size(), drawn.size());
  EXPECT_EQ(baked, drawn);
  EXPECT_FALSE(baked.isNull());
}

namespace drawings = artwork::drawings;
namespace baked = artwork::baked;

INSTANTIATE_TEST_SUITE_P(
    StartPictures, BakedArtwork,
    testing::Values(BakedCase{"Lizard", [] { return drawings::Lizard(); }, &baked::Lizard},
                    BakedCase{"PlayGlyph", [] { return drawings::PlayGlyph(); }, &baked::PlayGlyph},
                    BakedCase{"PauseGlyph", [] { return drawings::PauseGlyph(); }, &baked::PauseGlyph},
                    BakedCase{"StopGlyph", [] { return drawings::StopGlyph(); }, &baked::StopGlyph},
                    BakedCase{"Speaker", [] { return drawings::Speaker(); }, &baked::Speaker},
                    BakedCase{"SpeakerCrossed", [] { return drawings::SpeakerCrossed(); }, &baked::SpeakerCrossed},
                    BakedCase{"ProgramIcon", [] { return drawings::ProgramIcon(); }, &baked::ProgramIcon}),
    [](const testing::TestParamInfo<BakedCase>& info) { return std::string(info.param.name); });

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
