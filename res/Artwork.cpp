#include "res/Artwork.h"

#include "res/ArtworkDrawings.h"
#include "res/BakedArtwork.h"

namespace artwork {
namespace {

QPixmap FromBaked(const BakedPicture& picture) { return QPixmap::fromImage(picture.Image()); }

}  // namespace

QPixmap Lizard() { return FromBaked(baked::Lizard); }
QPixmap PlayGlyph() { return FromBaked(baked::PlayGlyph); }
QPixmap PauseGlyph() { return FromBaked(baked::PauseGlyph); }
QPixmap StopGlyph() { return FromBaked(baked::StopGlyph); }
QPixmap Speaker() { return FromBaked(baked::Speaker); }
QPixmap SpeakerCrossed() { return FromBaked(baked::SpeakerCrossed); }
QIcon ProgramIcon() { return QIcon(FromBaked(baked::ProgramIcon)); }

QPixmap TitleBanner() { return QPixmap::fromImage(drawings::TitleBanner()); }
QPixmap CardLogo() { return QPixmap::fromImage(drawings::CardLogo()); }
QPixmap SmallCardLogo() { return QPixmap::fromImage(drawings::SmallCardLogo()); }

}  // namespace artwork
