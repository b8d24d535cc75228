#include "res/Artwork.h"

#include <utility>

#include "res/ArtworkDrawings.h"
#include "res/BakedArtwork.h"

namespace artwork {
namespace {

QPixmap FromBaked(const BakedPicture& picture) { return QPixmap::fromImage(picture.Image()); }

// The baked pixels where they are the picture asked for, a drawing otherwise.
QPixmap BakedOr(const BakedPicture& picture, qreal ratio, const QColor& ink, QImage (*draw)(qreal scale, QColor ink)) {
  if (ratio == 1 && ink == Qt::black) return FromBaked(picture);
  return QPixmap::fromImage(draw(ratio, ink));
}

}  // namespace

QPixmap Lizard(qreal ratio) {
  return ratio == 1 ? FromBaked(baked::Lizard) : QPixmap::fromImage(drawings::Lizard(ratio));
}
QPixmap PlayGlyph(qreal ratio, const QColor& ink) { return BakedOr(baked::PlayGlyph, ratio, ink, drawings::PlayGlyph); }
QPixmap PauseGlyph(qreal ratio, const QColor& ink) {
  return BakedOr(baked::PauseGlyph, ratio, ink, drawings::PauseGlyph);
}
QPixmap StopGlyph(qreal ratio, const QColor& ink) { return BakedOr(baked::StopGlyph, ratio, ink, drawings::StopGlyph); }
QPixmap Speaker(qreal ratio, const QColor& ink) { return BakedOr(baked::Speaker, ratio, ink, drawings::Speaker); }
QPixmap SpeakerCrossed(qreal ratio, const QColor& ink) {
  return BakedOr(baked::SpeakerCrossed, ratio, ink, drawings::SpeakerCrossed);
}

QIcon StartIcon() { return QIcon(FromBaked(baked::ProgramIcon)); }

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {JARGONIX_ICON_SIZES}) {
    if (size == 32) {
      icon.addPixmap(FromBaked(baked::ProgramIcon));
      continue;
    }
    // Counted in pixels, as the icon's sizes are: not a 32-pixel picture for
    // a scaled screen.
    QImage drawn = drawings::ProgramIcon(size / 32.0);
    drawn.setDevicePixelRatio(1);
    icon.addPixmap(QPixmap::fromImage(std::move(drawn)));
  }
  return icon;
}

QPixmap TitleBanner(qreal ratio) { return QPixmap::fromImage(drawings::TitleBanner(ratio)); }
QPixmap CardLogo(qreal ratio) { return QPixmap::fromImage(drawings::CardLogo(ratio)); }
QPixmap SmallCardLogo(qreal ratio) { return QPixmap::fromImage(drawings::SmallCardLogo(ratio)); }

}  // namespace artwork
