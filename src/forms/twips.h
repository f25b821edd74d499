// Twips, the unit of every position and size, and their conversion to pixels for painting.
#pragma once

#include <QRect>

namespace forms {

constexpr double kTwipsPerPixel = 15.0; // 96 dots per inch

// A position or size as a control stores it: single-precision twips, exactly as written.
struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The pixel edge nearest to a twips position. Any float is allowed: values far outside any screen
// (and NaN) are clamped to a distant edge, so the conversion never overflows.
int pixelEdge(double twips);

// The pixel rectangle of a box, converted edge by edge so neighbouring boxes stay adjacent.
QRect pixelRect(const TwipsRect &box);

// The pixel count that holds at least a twips length; used for sizes that must not come out short.
int pixelsAtLeast(double twips);

} // namespace forms
