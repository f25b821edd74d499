// Twips to pixels: nearest edges, lengths that never come out short, and any float without overflow.
#include "forms/twips.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using forms::pixelEdge;
using forms::pixelRect;
using forms::pixelsAtLeast;

struct EdgeCase
{
    double twips;
    int pixel;
};

TEST(TwipsTest, EdgeRoundsToTheNearestPixel)
{
    const EdgeCase cases[] = {
        {0, 0},        {7, 0},           {7.5, 1},     {8, 1},         {15, 1},     {22, 1},
        {23, 2},       {350, 23},        {360, 24},    {2040, 136},    {2085, 139}, {14070, 938},
        {19055, 1270}, {-7, 0},          {-8, -1},     {-15, -1},      {-250, -17}, {-1330, -89},
        {0.4f, 0},     {359.99997f, 24}, {1e6, 66667}, {-1e6, -66667},
    };
    for (const EdgeCase &c : cases)
        EXPECT_EQ(pixelEdge(c.twips), c.pixel) << "twips " << c.twips;
}

TEST(TwipsTest, LengthNeverComesOutShort)
{
    const EdgeCase cases[] = {{0, 0},    {1, 1},      {15, 1},      {16, 2},
                              {350, 24}, {2610, 174}, {14190, 946}, {-14, 0}};
    for (const EdgeCase &c : cases)
        EXPECT_EQ(pixelsAtLeast(c.twips), c.pixel) << "twips " << c.twips;
}

// Positions far outside any screen land on a distant edge that still leaves room to add a width in
// an int; NaN lands far outside too, so such a box paints nothing on any screen.
TEST(TwipsTest, AnyFloatConvertsWithoutOverflow)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float farValues[] = {kMax, -kMax, kInf, -kInf, 1e30f, -1e30f, 3e9f, -3e9f, kNaN};
    const QRect anyScreen(-100000, -100000, 200000, 200000);
    for (const float twips : farValues) {
        const int edge = pixelEdge(twips);
        EXPECT_LE(std::abs(double(edge)), INT_MAX / 4.0) << twips;
        EXPECT_GT(std::abs(double(edge)), 1e6) << twips;
        if (!std::isnan(twips)) {
            EXPECT_EQ(edge > 0, twips > 0) << twips;
        }

        const int length = pixelsAtLeast(twips);
        EXPECT_LE(std::abs(double(length)), INT_MAX / 4.0) << twips;

        for (const forms::TwipsRect &box :
             {forms::TwipsRect{twips, 0, 12195, 1680}, forms::TwipsRect{1800, twips, 12195, 1680},
              forms::TwipsRect{1800, 360, twips, twips}}) {
            const QRect pixels = pixelRect(box);
            EXPECT_LE(std::abs(double(pixels.width())), INT_MAX / 2.0) << twips;
            EXPECT_LE(std::abs(double(pixels.height())), INT_MAX / 2.0) << twips;
        }
        EXPECT_FALSE(pixelRect({1800, twips, 12195, 1680}).intersects(anyScreen)) << twips;
    }
    EXPECT_GE(pixelEdge(kInf), pixelEdge(3e9f));
    EXPECT_LE(pixelEdge(-kInf), pixelEdge(-3e9f));
}

// Edge by edge: boxes that meet in twips meet in pixels, with neither gap nor overlap.
TEST(TwipsTest, AdjacentBoxesStayAdjacent)
{
    for (int step = -40; step <= 40; ++step) {
        const float top = float(step) * 10;
        const QRect upper = pixelRect({1800, top, 12195, 1680});
        const QRect lower = pixelRect({1800, top + 1680, 12195, 1680});
        EXPECT_EQ(upper.bottom() + 1, lower.top()) << "top " << top;
        EXPECT_EQ(upper.width(), 813) << "top " << top;
    }
    const QRect panel = pixelRect({1800, 360, 12195, 1680});
    EXPECT_EQ(panel, QRect(120, 24, 813, 112));
}

} // namespace
