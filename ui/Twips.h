#pragma once
// The window layouts are given in twips: 15 to a pixel at 96 dots per inch.
// Qt scales these device-independent pixels for the screen.

#include <QRect>
#include <QSize>

constexpr int Px(int twips) { return (twips + 7) / 15; }
inline QRect TwipsRect(int x, int y, int width, int height) { return {Px(x), Px(y), Px(width), Px(height)}; }
inline QSize TwipsSize(int width, int height) { return {Px(width), Px(height)}; }
