// The pictures as the window shows them, compared with the stored files as Qt's own readers decode
// them: the panels pixel for pixel, the gauge without an edge, the icons with their masks.
#include "korvanta_fixture.h"

#include "comctl/image_list.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>

namespace {

using testsupport::KorvantaFixture;

constexpr QRgb kBackground = 0xFFDCDCDC;

QImage storedPicture(const char *resource, QImage::Format format)
{
    QImage image(resource);
    EXPECT_FALSE(image.isNull()) << resource;
    return image.convertToFormat(format);
}

class PicturesOnScreenTest : public KorvantaFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(open()); }
};

// Each panel brought into the top slot in turn shows its bitmap there unchanged.
TEST_F(PicturesOnScreenTest, TopSlotShowsEachPanelsBitmapPixelForPixel)
{
    const char *const files[] = {":/assets/panel_line1.bmp", ":/assets/panel_line2.bmp",
                                 ":/assets/panel_line3.bmp"};
    for (int line = 1; line <= 3; ++line) {
        for (int other = 1; other <= 3; ++other)
            ASSERT_EQ(panel(other).setTop(other == line ? 360.0f : 3960.0f), forms::kStatusOk);
        const QImage shown = grabWindow();
        const QRect slot = panel(line).pixelBox();
        ASSERT_EQ(slot, QRect(120, 24, 813, 112));
        EXPECT_TRUE(shown.copy(slot) == storedPicture(files[line - 1], QImage::Format_RGB32))
            << "line " << line;
    }
}

TEST_F(PicturesOnScreenTest, HealthGaugeShowsItsBitmapWithNoEdgeAgainstTheBackground)
{
    const QImage shown = grabWindow();
    const QRect gauge = window().find<forms::ImageControl>("Image1")->pixelBox();
    ASSERT_EQ(gauge, QRect(8, 32, 105, 98));
    EXPECT_TRUE(shown.copy(gauge) == storedPicture(":/assets/health_gauge.bmp", QImage::Format_RGB32));
    // The gauge's outermost pixels and the ring of window around them are one colour.
    const QRect around = gauge.adjusted(-1, -1, 1, 1);
    for (int x = around.left(); x <= around.right(); ++x) {
        for (int y : {around.top(), around.top() + 1, around.bottom() - 1, around.bottom()})
            EXPECT_EQ(shown.pixel(x, y), kBackground) << x << "," << y;
    }
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x : {around.left(), around.left() + 1, around.right() - 1, around.right()})
            EXPECT_EQ(shown.pixel(x, y), kBackground) << x << "," << y;
    }
}

// The icons keep their masks: transparent pixels fully transparent, every other one opaque and
// as stored.
TEST_F(PicturesOnScreenTest, IconsKeepTheirColoursAndMasks)
{
    const QImage windowIcon =
        window().window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(windowIcon == storedPicture(":/assets/korvanta.ico", QImage::Format_ARGB32));

    const auto *images = window().find<comctl::ImageList>("ImageList2");
    ASSERT_NE(images, nullptr);
    ASSERT_NE(images->image(1), nullptr);
    const QImage exit = images->image(1)->picture.convertToFormat(QImage::Format_ARGB32);
    const QImage stored = storedPicture(":/assets/toolbar_exit.ico", QImage::Format_ARGB32);
    EXPECT_TRUE(exit == stored);
    int transparent = 0;
    for (int y = 0; y < exit.height(); ++y) {
        for (int x = 0; x < exit.width(); ++x) {
            const int alpha = qAlpha(exit.pixel(x, y));
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
            transparent += alpha == 0;
        }
    }
    EXPECT_EQ(transparent, 88);
}

} // namespace
