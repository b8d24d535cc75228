#include "ui/ReadableColour.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

// Once a colour must change, it goes to a comfortable contrast rather than
// to the bare least.
constexpr double kComfortable = 7.0;

// The colour with its HSL lightness at `lightness` (0 to 1), hue and
// saturation kept.
QColor WithLightness(const QColor& colour, double lightness) {
  const QColor hsl = colour.toHsl();
  return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(std::clamp(lightness, 0.0, 1.0)),
                          hsl.alphaF())
      .toRgb();
}

// The first shade from `colour` towards white (up) or black, in small steps,
// that `good` accepts; nothing when none does.
template <class Good>
std::optional<QColor> FirstShade(const QColor& colour, bool up, Good good) {
  const double start = colour.toHsl().lightnessF();
  for (int step = 1; step <= 100; ++step) {
    const double lightness = up ? start + (1 - start) * step / 100.0 : start * (1 - step / 100.0);
    const QColor shade = WithLightness(colour, lightness);
    if (good(shade)) return shade;
  }
  return std::nullopt;
}

}  // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
  const double a = Luminance(one) + 0.05;
  const double b = Luminance(other) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

QColor ReadableOn(const QColor& wanted, const QColor& ground, double least) {
  if (ContrastRatio(wanted, ground) >= least) return wanted;
  // Towards white on a ground where white stands out more than black.
  const bool up = ContrastRatio(Qt::white, ground) > ContrastRatio(Qt::black, ground);
  const double goal = std::min(kComfortable, ContrastRatio(up ? Qt::white : Qt::black, ground));
  return FirstShade(wanted, up, [&](const QColor& shade) { return ContrastRatio(shade, ground) >= goal - 0.01; })
      .value_or(up ? QColor(Qt::white) : QColor(Qt::black));
}

QColor ApartFrom(const QColor& colour, const QColor& from, double least, const QColor& text) {
  if (ContrastRatio(colour, from) >= least) return colour;
  const auto good = [&](const QColor& shade) {
    return ContrastRatio(shade, from) >= least && ContrastRatio(text, shade) >= kTextContrast;
  };
  // Away from the text's side first: the text then gains contrast too.
  const bool textIsLight = Luminance(text) > Luminance(from);
  if (auto shade = FirstShade(colour, !textIsLight, good)) return *shade;
  if (auto shade = FirstShade(colour, textIsLight, good)) return *shade;
  return colour;
}
