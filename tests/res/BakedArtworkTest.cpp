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

INSTANTIATE_TEST_SUITE_P(StartPictures, BakedArtwork,
                         testing::Values(BakedCase{"Lizard", drawings::Lizard, &baked::Lizard},
                                         BakedCase{"PlayGlyph", drawings::PlayGlyph, &baked::PlayGlyph},
                                         BakedCase{"PauseGlyph", drawings::PauseGlyph, &baked::PauseGlyph},
                                         BakedCase{"StopGlyph", drawings::StopGlyph, &baked::StopGlyph},
                                         BakedCase{"Speaker", drawings::Speaker, &baked::Speaker},
                                         BakedCase{"SpeakerCrossed", drawings::SpeakerCrossed, &baked::SpeakerCrossed},
                                         BakedCase{"ProgramIcon", drawings::ProgramIcon, &baked::ProgramIcon}),
                         [](const testing::TestParamInfo<BakedCase>& info) { return std::string(info.param.name); });

}  // namespace
