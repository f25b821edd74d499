// Checks the window icon pixel for pixel and the toolbar image's opaque pixels and palette.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace korvanta::picture_tests {
namespace {

// The window icon test ties each part to one palette index: 0 for transparent, 1 for axis and 2
// for bar.
enum class IconPart { Transparent, Axis, Bar };

// The window icon as it must be: an L of axes and three bars standing on the horizontal axis.
IconPart expectedWindowIconPart(int x, int y)
{
    // The vertical axis is 2 pixels wide on rows 2 to 27. The horizontal one fills rows 26 and 27
    // across the full width, and the two overlap in the lower left corner.
    const bool verticalAxis = x <= 1 && y >= 2 && y <= 27;
    const bool horizontalAxis = y >= 26 && y <= 27;
    if (verticalAxis || horizontalAxis) {
        return IconPart::Axis;
    }
    // Each bar is 6 pixels wide with 2 free columns between neighbours. The first is 18 rows high
    // and the others 10, and all end on row 25, directly on the axis.
    const bool firstBar = x >= 6 && x <= 11 && y >= 8 && y <= 25;
    const bool secondBar = x >= 14 && x <= 19 && y >= 16 && y <= 25;
    const bool thirdBar = x >= 22 && x <= 27 && y >= 16 && y <= 25;
    return (firstBar || secondBar || thirdBar) ? IconPart::Bar : IconPart::Transparent;
}

TEST(WindowIcon, EveryPixelIsAxisBarOrTransparent)
{
    const Icon icon("korvanta.ico");
    ASSERT_EQ(icon.size(), 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            switch (expectedWindowIconPart(x, y)) {
            case IconPart::Transparent:
                EXPECT_TRUE(icon.transparent(x, y)) << x << "," << y;
                // The index matters even where the mask hides the pixel: Windows combines the
                // colour of a masked pixel with the screen by XOR, and only black, entry 0, leaves
                // the screen unchanged.
                EXPECT_EQ(icon.index(x, y), 0) << x << "," << y;
                break;
            case IconPart::Axis:
                EXPECT_FALSE(icon.transparent(x, y)) << x << "," << y;
                EXPECT_EQ(icon.index(x, y), 1) << x << "," << y;
                break;
            case IconPart::Bar:
                EXPECT_FALSE(icon.transparent(x, y)) << x << "," << y;
                EXPECT_EQ(icon.index(x, y), 2) << x << "," << y;
                break;
            }
        }
    }
}

TEST(WindowIcon, TopTwoAndBottomFourRowsAreWhollyTransparent)
{
    const Icon icon("korvanta.ico");
    // These rows are written out by hand, so the check does not depend on expectedWindowIconPart.
    for (const int y : {0, 1, 28, 29, 30, 31}) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_TRUE(icon.transparent(x, y)) << x << "," << y;
        }
    }
}

TEST(WindowIcon, PaletteHoldsBlackGreyBlueThenBlack)
{
    const Icon icon("korvanta.ico");
    EXPECT_EQ(icon.paletteEntry(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(icon.paletteEntry(1), (Rgb{72, 72, 72}));
    EXPECT_EQ(icon.paletteEntry(2), (Rgb{48, 101, 207}));
    // The picture uses only entries 0 to 2, and the rest of the palette must stay black.
    for (int entry = 3; entry < 256; ++entry) {
        EXPECT_EQ(icon.paletteEntry(entry), (Rgb{0, 0, 0})) << "entry " << entry;
    }
}

TEST(ToolbarImage, EachOf168OpaquePixelsHasItsOwnPaletteEntry)
{
    const Icon icon("toolbar_exit.ico");
    ASSERT_EQ(icon.size(), 16);
    int opaque = 0;
    int transparent = 0;
    std::set<int> entries;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (icon.transparent(x, y)) {
                ++transparent;
                continue;
            }
            ++opaque;
            EXPECT_NE(icon.index(x, y), 0)
                << "opaque pixel " << x << "," << y << " uses the transparent entry";
            // The second member of the insert result is false when the entry was already in the
            // set, so a palette index used by two opaque pixels is reported at the later one.
            EXPECT_TRUE(entries.insert(icon.index(x, y)).second) << "entry shared at " << x << "," << y;
        }
    }
    // The two counts add up to 256, the 16 by 16 pixels of the image.
    EXPECT_EQ(opaque, 168);
    EXPECT_EQ(transparent, 88);
}

TEST(ToolbarImage, ShowsAGreenArrowIntoADoor)
{
    const Icon icon("toolbar_exit.ico");
    // Goes from the pixel's index to its palette colour without looking at the mask.
    const auto colour = [&](int x, int y) { return icon.paletteEntry(icon.index(x, y)); };
    // The arrow's shaft starts at the left edge and its head is 8 pixels high at column 3.
    for (int y = 7; y <= 10; ++y) {
        EXPECT_FALSE(icon.transparent(0, y)) << "shaft row " << y;
    }
    // The head covers rows 5 to 12, and the transparent pixels on rows 4 and 13 below fix its
    // height at exactly 8.
    for (int y = 5; y <= 12; ++y) {
        EXPECT_FALSE(icon.transparent(3, y)) << "arrow head row " << y;
    }
    EXPECT_TRUE(icon.transparent(3, 4));
    EXPECT_TRUE(icon.transparent(3, 13));
    const Rgb shaft = colour(1, 8);
    // Colours in this test are checked by leads and limits, not by exact values: here green must
    // exceed both other channels by more than 60.
    EXPECT_GT(shaft.green, shaft.red + 60) << describe(shaft);
    EXPECT_GT(shaft.green, shaft.blue + 60) << describe(shaft);
    // The knob near the panel's left edge is white, the panel blue-grey, the strip near white.
    const Rgb knob = colour(10, 9);
    // Limiting the weakest channel makes all three bright, which is what near white means.
    EXPECT_GT(std::min({knob.red, knob.green, knob.blue}), 230) << describe(knob);
    const Rgb panel = colour(12, 12);
    EXPECT_GT(panel.blue, panel.red + 25) << describe(panel);
    const Rgb strip = colour(7, 13);
    EXPECT_GT(std::min({strip.red, strip.green, strip.blue}), 200) << describe(strip);
    // The right post is darker than the top of the frame.
    const Rgb rightPost = colour(14, 8);
    const Rgb topBeam = colour(9, 1);
    // The sum of the three channels serves as a simple measure of brightness.
    EXPECT_LT(rightPost.red + rightPost.green + rightPost.blue, topBeam.red + topBeam.green + topBeam.blue);
}

} // namespace
} // namespace korvanta::picture_tests
