#include "res/Artwork.h"

#include <utility>

#include "res/ArtworkDrawings.h"

namespace artwork {

QPixmap Lizard(qreal ratio) { return QPixmap::fromImage(drawings::Lizard(ratio)); }
QPixmap PlayGlyph(qreal ratio, const QColor& ink) { return QPixmap::fromImage(drawings::PlayGlyph(ratio, ink)); }
QPixmap PauseGlyph(qreal ratio, const QColor& ink) { return QPixmap::fromImage(drawings::PauseGlyph(ratio, ink)); }
QPixmap StopGlyph(qreal ratio, const QColor& ink) { return QPixmap::fromImage(drawings::StopGlyph(ratio, ink)); }
QPixmap Speaker(qreal ratio, const QColor& ink) { return QPixmap::fromImage(drawings::Speaker(ratio, ink)); }
QPixmap SpeakerCrossed(qreal ratio, const QColor& ink) {
  return QPixmap::fromImage(drawings::SpeakerCrossed(ratio, ink));
}

QIcon StartIcon() { return QIcon(QPixmap::fromImage(drawings::ProgramIcon())); }

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {JARGONIX_ICON_SIZES}) {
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
