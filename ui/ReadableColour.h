#pragma once
// Colours kept readable in every colour scheme. The windows' own colours
// (the link's blue and black, the glyphs' black, the edit dialog's red and
// amber) were chosen for a light scheme; on a dark one they would vanish.
// Where a colour has enough contrast it is kept as it is, so the light
// scheme looks as it always did; where it has not, it is lightened (on a
// dark ground) or darkened (on a light one), keeping its hue. Contrast as
// WCAG 2 measures it: 4.5:1 is the least for text.

#include <QColor>

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& one, const QColor& other);

inline constexpr double kTextContrast = 4.5;

// `wanted` when it stands out from `ground` by `least`; otherwise the same
// hue made lighter or darker until it stands out by 7:1 (or as much as
// white or black can).
QColor ReadableOn(const QColor& wanted, const QColor& ground, double least = kTextContrast);

// `colour` moved away from `from`, lighter or darker, until the two differ
// by `least`, while `text` stays readable on it; `colour` as it is when it
// differs enough already, or when no shade would do.
QColor ApartFrom(const QColor& colour, const QColor& from, double least, const QColor& text);
