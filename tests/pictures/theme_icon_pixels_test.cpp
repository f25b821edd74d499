// Checks the icon theme's PNG files, decoded by Qt, pixel for pixel against the window icon: each is
// the window icon's 32x32 image scaled by a whole factor, every pixel repeated as a square.
#include "picture_files.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace korvanta::picture_tests {
namespace {

// Runs one parameterised test for each PNG in the list at the end, which pairs a file name with
// the whole factor that enlarges the 32x32 window icon. The test walks the PNG's pixels and
// divides their coordinates by that factor to find the icon pixel they came from. It then compares
// alpha first and, for opaque pixels, the colour that the icon's palette gives.
struct ThemeIcon
{
    const char *name;
    int scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ThemeIcon; without it a failure would print the parameter as raw bytes.
void PrintTo(const ThemeIcon &icon, std::ostream *out)
{
    *out << icon.name << " (" << icon.scale << "x)";
}

class ThemeIconPixels : public testing::TestWithParam<ThemeIcon>
{
};

TEST_P(ThemeIconPixels, EachPixelIsTheWindowIconsPixelItScales)
{
    const ThemeIcon themeIcon = GetParam();
    const Icon windowIcon("korvanta.ico");
    ASSERT_EQ(windowIcon.size(), 32);

    QImage png(QString::fromStdString(assetPath(themeIcon.name).string()), "PNG");
    ASSERT_FALSE(png.isNull()) << themeIcon.name << " does not decode as PNG";
    ASSERT_EQ(png.width(), 32 * themeIcon.scale);
    ASSERT_EQ(png.height(), 32 * themeIcon.scale);
    png = png.convertToFormat(QImage::Format_ARGB32);

    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            // Integer division undoes the scaling: at scale 4 the columns 8 to 11 all map to icon
            // column 2.
            const int iconX = x / themeIcon.scale;
            const int iconY = y / themeIcon.scale;
            const QRgb pixel = png.pixel(x, y);
            if (windowIcon.transparent(iconX, iconY)) {
                // A transparent pixel must have alpha 0, but its colour is left unchecked because
                // it cannot be seen.
                ASSERT_EQ(qAlpha(pixel), 0) << x << "," << y;
                continue;
            }
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            ASSERT_EQ((Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)}),
                      windowIcon.paletteEntry(windowIcon.index(iconX, iconY)))
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryThemeSize, ThemeIconPixels,
                         testing::Values(ThemeIcon{"korvanta_icon_32.png", 1},
                                         ThemeIcon{"korvanta_icon_64.png", 2},
                                         ThemeIcon{"korvanta_icon_128.png", 4},
                                         ThemeIcon{"korvanta_icon_256.png", 8}),
                         [](const testing::TestParamInfo<ThemeIcon> &info) {
                             // The suffix must differ between parameters, since GoogleTest rejects
                             // duplicate test names; scale 4 gives "128px".
                             return std::to_string(32 * info.param.scale) + "px";
                         });

} // namespace
} // namespace korvanta::picture_tests
