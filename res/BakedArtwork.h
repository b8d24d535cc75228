#pragma once
// The start pictures as the build drew them (res/BakeArtwork, from
// ArtworkDrawings): their pixels are part of the program, so showing them
// at start costs no drawing.

#include <QImage>
#include <cstdint>

namespace artwork {

struct BakedPicture {
  int width;
  int height;
  const std::uint32_t* pixels;  // premultiplied ARGB, row after row

  // The picture over the program's own pixels, which stay where they are.
  QImage Image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, QImage::Format_ARGB32_Premultiplied);
  }
};

namespace baked {
extern const BakedPicture Lizard, PlayGlyph, PauseGlyph, StopGlyph, Speaker, SpeakerCrossed, ProgramIcon;
}  // namespace baked

}  // namespace artwork
