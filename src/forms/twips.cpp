// Twips to pixels: round to the nearest pixel edge, clamped far outside any screen.
#include "twips.h"

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// Far enough off-screen to paint nothing, small enough that sums of two edges fit in an int.
constexpr double kFarEdge = 1 << 24;

} // namespace

int pixelEdge(double twips)
{
    if (std::isnan(twips))
        return static_cast<int>(-kFarEdge);
    return static_cast<int>(std::clamp(std::floor(twips / kTwipsPerPixel + 0.5), -kFarEdge, kFarEdge));
}

QRect pixelRect(const TwipsRect &box)
{
    const int left = pixelEdge(box.left);
    const int top = pixelEdge(box.top);
    const int right = pixelEdge(double(box.left) + box.width);
    const int bottom = pixelEdge(double(box.top) + box.height);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int pixelsAtLeast(double twips)
{
    if (std::isnan(twips))
        return 0;
    return static_cast<int>(std::clamp(std::ceil(twips / kTwipsPerPixel), -kFarEdge, kFarEdge));
}

} // namespace forms
