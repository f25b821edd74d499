// What the window shows at every tick of a carousel cycle, painted step by step (copies of the
// panel column and the rows they uncover), against a full repaint and against the layout itself;
// also across an expose, a minimise and restore, and ticks that come before the last one's paint.
#include "korvanta_fixture.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>
#include <ostream>

namespace {

using testsupport::firstDifferentRow;
using testsupport::KorvantaFixture;

constexpr QRgb kGround = qRgb(220, 220, 220);
// The panels' column with its margins, right of the gauge and below the strips, which cover rows
// 0 to 22.
constexpr int kColumnLeft = 113;
constexpr int kBelowStrips = 23;
// Three restart pauses and three scroll runs of 180 ticks.
constexpr int kCycleTicks = 3 * (1 + 180);
// Every this many ticks the case's interruption comes before the paint.
constexpr int kInterruptEvery = 37;

enum class Interruption { None, Expose, MinimiseAndRestore, TicksBeforePaint };

struct Case
{
    const char *name;
    Interruption interruption;
};

void PrintTo(const Case &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class CarouselPixelsTest : public KorvantaFixture, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        ASSERT_TRUE(waitExposed());
    }

    QWidget &surface() const { return *window().window(); }

    bool waitExposed() const
    {
        for (int round = 0; round < 100 && !surface().windowHandle()->isExposed(); ++round)
            QApplication::processEvents();
        QApplication::processEvents();
        return surface().windowHandle()->isExposed();
    }

    // What the screen shows once the pending paints are done: the backing store, where copies and
    // paints have left their pixels.
    QImage shown() const
    {
        QApplication::processEvents();
        return surface()
            .screen()
            ->grabWindow(surface().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The window painted afresh, all of it.
    QImage repainted() const { return surface().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QRect column() const { return QRect(QPoint(kColumnLeft, kBelowStrips), surface().rect().bottomRight()); }
    // The column as the layout has it: each panel's picture at its box, on the ground colour.
    QImage expectedColumn() const
    {
        QImage expected(surface().size(), QImage::Format_RGB32);
        expected.fill(kGround);
        QPainter painter(&expected);
        for (int line = 1; line <= 3; ++line)
            painter.drawImage(panel(line).pixelBox().topLeft(), panel(line).picture());
        painter.end();
        return expected.copy(column());
    }

    // Gives the number of ticks it delivered itself.
    int interrupt(Interruption interruption)
    {
        switch (interruption) {
        case Interruption::None:
            return 0;
        case Interruption::Expose:
            // Hidden for two ticks: the moves meanwhile are neither copied nor painted.
            surface().hide();
            QApplication::processEvents();
            EXPECT_TRUE(nextTick());
            EXPECT_TRUE(nextTick());
            surface().show();
            EXPECT_TRUE(waitExposed());
            return 2;
        case Interruption::MinimiseAndRestore:
            surface().showMinimized();
            QApplication::processEvents();
            EXPECT_TRUE(nextTick());
            EXPECT_TRUE(nextTick());
            surface().showNormal();
            EXPECT_TRUE(waitExposed());
            return 2;
        case Interruption::TicksBeforePaint:
            EXPECT_TRUE(nextTick());
            EXPECT_TRUE(nextTick());
            return 2;
        }
        return 0;
    }
};

TEST_P(CarouselPixelsTest, EveryTickShowsWhatAFullRepaintAndTheLayoutShow)
{
    ASSERT_EQ(firstDifferentRow(shown(), repainted()), -1) << "the first paint";
    for (int tick = 1; tick <= kCycleTicks; ++tick) {
        ASSERT_TRUE(nextTick());
        if (tick % kInterruptEvery == 0 && tick + 2 <= kCycleTicks)
            tick += interrupt(GetParam().interruption);
        const QImage screen = shown();
        ASSERT_EQ(firstDifferentRow(screen, repainted()), -1) << "tick " << tick;
        ASSERT_EQ(firstDifferentRow(screen.copy(column()), expectedColumn()), -1) << "tick " << tick;
    }
    EXPECT_EQ(top(1), 360.0f) << "a whole cycle ends where it began";
    EXPECT_FALSE(runtime.ended());
}

INSTANTIATE_TEST_SUITE_P(Interruptions, CarouselPixelsTest,
                         testing::Values(Case{"Undisturbed", Interruption::None},
                                         Case{"Exposed", Interruption::Expose},
                                         Case{"MinimisedAndRestored", Interruption::MinimiseAndRestore},
                                         Case{"TicksBeforePaint", Interruption::TicksBeforePaint}),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
