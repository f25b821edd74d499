// What a scroll tick repaints: only the panels' old and new rectangles, nothing for a same-value
// write or for panels far above the window.
#include "korvanta_fixture.h"
#include "paint_recorder.h"

#include "forms/form.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <array>
#include <limits>

namespace {

using testsupport::KorvantaFixture;
using testsupport::PaintRecorder;

constexpr float kTallHeight = 7000.0f;
// The panels' column in pixels: left 1800 twips, 12195 twips wide.
constexpr int kColumnLeft = 120;
constexpr int kColumnRight = 933;

class CarouselRepaintTest : public KorvantaFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        QWidget *const surface = window().window();
        surface->installEventFilter(&recorder);
        for (int round = 0; round < 100 && !surface->windowHandle()->isExposed(); ++round)
            QApplication::processEvents();
        ASSERT_TRUE(surface->windowHandle()->isExposed());
        QApplication::processEvents();
        ASSERT_TRUE(covers(recorder.painted, QRegion(client()) - windowedChildren()))
            << "the first exposure paints everything";
        recorder.painted = QRegion();
        ASSERT_EQ(window().outerHeight(), 2610.0f) << "the window keeps its minimum size";
    }

    // Lets the window paint what is due; gives the region painted.
    QRegion paintPending()
    {
        recorder.painted = QRegion();
        QApplication::processEvents();
        return recorder.painted;
    }

    std::array<QRect, 3> panelBoxes() const
    {
        return {panel(1).pixelBox(), panel(2).pixelBox(), panel(3).pixelBox()};
    }
    QRect client() const { return window().window()->rect(); }
    // The strips, windowed children that paint themselves over the window's own surface.
    QRegion windowedChildren() const
    {
        QRegion children;
        for (const QWidget *child : window().window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                children += child->geometry();
        }
        return children;
    }
    static bool covers(const QRegion &outer, const QRegion &inner) { return (inner - outer).isEmpty(); }

    void scrollTick() { runtime.deliverTick(timerScroll()); }
    void placeTops(float top1, float top2, float top3)
    {
        ASSERT_EQ(panel(1).setTop(top1), forms::kStatusOk);
        ASSERT_EQ(panel(2).setTop(top2), forms::kStatusOk);
        ASSERT_EQ(panel(3).setTop(top3), forms::kStatusOk);
    }

    PaintRecorder recorder;
};

// A step in which all panels move by the same pixel copies the painted panel column and paints only
// the row that the copy uncovers; the rotation, whose panels move by different offsets, repaints
// their rectangles. Nothing outside the moved panels' old and new rectangles is painted.
TEST_F(CarouselRepaintTest, EachStepOfARunCopiesTheColumnAndPaintsOnlyTheUncoveredRow)
{
    runtime.deliverTick(timerScrollRestart());
    EXPECT_TRUE(paintPending().isEmpty()) << "ending the pause changes no pixel";

    int pixelSteps = 0, stillTicks = 0;
    for (int tick = 1; timerScroll().isEnabled(); ++tick) {
        const auto before = panelBoxes();
        scrollTick();
        const auto after = panelBoxes();
        QRegion changed;
        bool oneStep = true;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i])
                changed += QRegion(before[i]) + after[i];
            oneStep = oneStep && after[i] == before[i].translated(0, -1);
        }
        changed &= client();

        const QRegion painted = paintPending();
        ASSERT_TRUE(covers(changed, painted)) << "tick " << tick;
        if (changed.isEmpty()) {
            ++stillTicks;
            EXPECT_TRUE(painted.isEmpty()) << "tick " << tick;
        } else if (oneStep) {
            ++pixelSteps;
            EXPECT_EQ(painted.rectCount(), 1) << "tick " << tick;
            EXPECT_EQ(painted.boundingRect().size(), QSize(kColumnRight - kColumnLeft, 1)) << "tick " << tick;
        } else {
            EXPECT_TRUE(covers(painted, changed - windowedChildren())) << "tick " << tick;
        }
    }
    // The 10-twip step is two thirds of a pixel: two ticks in three move the panels by a pixel.
    EXPECT_EQ(pixelSteps + stillTicks, 179) << "all but the rotation";
    EXPECT_EQ(pixelSteps, 119);
}

TEST_F(CarouselRepaintTest, RewritingTheSameTopRepaintsNothing)
{
    ASSERT_EQ(panel(2).setTop(panel(2).box().top), forms::kStatusOk);
    EXPECT_TRUE(paintPending().isEmpty());
}

// A tall window rewrites the static layout on every tick; once it stands, the rewrites paint nothing.
TEST_F(CarouselRepaintTest, RepeatedStaticLayoutRepaintsNothing)
{
    runtime.deliverTick(timerScrollRestart());
    for (int tick = 0; tick < 30; ++tick)
        scrollTick();
    ASSERT_EQ(window().setHeight(kTallHeight), forms::kStatusOk);
    scrollTick();
    EXPECT_FALSE(paintPending().isEmpty()) << "the tall window and the panels' return paint";
    for (int tick = 0; tick < 10; ++tick)
        scrollTick();
    EXPECT_TRUE(paintPending().isEmpty());
}

class CarouselFarAboveTest : public CarouselRepaintTest, public testing::WithParamInterface<float>
{
};

TEST_P(CarouselFarAboveTest, PanelsFarAboveTheWindowPaintNothing)
{
    runtime.deliverTick(timerScrollRestart());
    const float top = GetParam();
    placeTops(top, top, top);
    paintPending();

    for (int tick = 0; tick < 20; ++tick)
        scrollTick();
    EXPECT_TRUE(paintPending().isEmpty());
    for (int line = 1; line <= 3; ++line)
        EXPECT_FALSE(panel(line).pixelBox().intersects(client())) << "ImageKPI" << line;
}

INSTANTIATE_TEST_SUITE_P(Tops, CarouselFarAboveTest,
                         testing::Values(-50000.0f, -3.4e38f, std::numeric_limits<float>::lowest(),
                                         -std::numeric_limits<float>::infinity()));

} // namespace
