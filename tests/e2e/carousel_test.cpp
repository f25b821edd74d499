// The carousel in real time, watched on the screen: the top slot shows line 1, 2, 3 and 1 again in
// its pauses, each pause lasts 5 s and each scroll run about 1.8 s; and at any moment, also in the
// middle of a scroll run and after a minimise or an expose, the panels stand stacked in their column
// with flat ground between them and no stale or torn row.
#include "korvanta_session.h"

#include <QPainter>

#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

namespace e2e {
namespace {

// Wide margins: these check the behaviour, not the speed of the machine.
constexpr double kPause = 5.0, kPauseTolerance = 0.10;
constexpr double kScrollRun = 1.8, kScrollRunTolerance = 0.25;
// The program's own start-up, before its first pause begins to count.
constexpr double kStartUpAllowance = 1.0;

TEST(Carousel, TopSlotShowsEachLineInTurnWithFiveSecondPauses)
{
    XServer server;
    RunningKorvanta korvanta(server);
    ASSERT_TRUE(korvanta.waitForWindow());
    server.movePointerAway();

    // The moments the top slot leaves a line (a scroll run begins) and comes to rest on the next.
    std::vector<Clock::time_point> scrollStarts, pauseStarts;
    const int lines[] = {1, 2, 3, 1};
    ASSERT_TRUE(pollUntil([&] { return korvanta.lineOnShow() == lines[0]; }, 2s))
        << "the first pause does not show line 1";
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(pollUntil([&] { return korvanta.lineOnShow() != lines[run]; }, 7s))
            << "the pause that shows line " << lines[run] << " does not end";
        scrollStarts.push_back(Clock::now());
        ASSERT_TRUE(pollUntil([&] { return korvanta.lineOnShow() == lines[run + 1]; }, 4s))
            << "the scroll run after line " << lines[run] << " does not come to rest on line "
            << lines[run + 1];
        pauseStarts.push_back(Clock::now());
    }

    const double firstPause = seconds(scrollStarts[0] - korvanta.process().started());
    std::cout << "first pause, from the program's start: " << firstPause << " s\n";
    EXPECT_GE(firstPause, kPause * (1 - kPauseTolerance));
    EXPECT_LE(firstPause, kPause * (1 + kPauseTolerance) + kStartUpAllowance);
    for (int run = 0; run < 3; ++run) {
        const double scrollRun = seconds(pauseStarts[size_t(run)] - scrollStarts[size_t(run)]);
        std::cout << "scroll run " << run + 1 << ": " << scrollRun << " s\n";
        EXPECT_NEAR(scrollRun, kScrollRun, kScrollRun * kScrollRunTolerance) << "scroll run " << run + 1;
    }
    for (int pause = 1; pause < 3; ++pause) {
        const double length = seconds(scrollStarts[size_t(pause)] - pauseStarts[size_t(pause - 1)]);
        std::cout << "pause " << pause + 1 << ": " << length << " s\n";
        EXPECT_NEAR(length, kPause, kPause * kPauseTolerance) << "pause " << pause + 1;
    }
}

// The panels' column with its margins, right of the gauge and below the strips (which cover rows 0
// to 22), in client coordinates; the panels stand 120 px apart, 112 px high.
constexpr int kColumnLeft = 113;
constexpr int kBelowStrips = 23;
constexpr int kPanelPitch = 120;

QRect columnOnScreen(const RunningKorvanta &korvanta)
{
    const QRect client = korvanta.geometry().client;
    return QRect(client.topLeft() + QPoint(kColumnLeft, kBelowStrips), client.bottomRight());
}

// The column as it is when the panel of `line` has its top at client row `top`: the next lines in
// the order 1, 2, 3 follow 120 px further down each, the one before stands 120 px up.
QImage stackedPanels(QSize column, int line, int top)
{
    QImage image(column, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    for (int place = -1; place <= 2; ++place) {
        const int shown = (line - 1 + place + 3) % 3 + 1;
        painter.drawImage(QPoint(kPanelLeft - kColumnLeft, top + place * kPanelPitch - kBelowStrips),
                          panelPicture(shown));
    }
    return image;
}

// The client row of the top of the first panel that the column shows, when every row of the
// column is that of panels stacked in order on flat ground; nothing for a stale or torn row.
std::optional<int> stackedPanelsTop(const QImage &column)
{
    const QRect pictureRow(kPanelLeft - kColumnLeft, 0, kPanelSize.width(), 1);
    for (int y = 0; y < column.height(); ++y) {
        const QImage row = column.copy(pictureRow.translated(0, y));
        if (row == stackedPanels(row.size(), 1, -1000))
            continue; // ground
        for (int line = 1; line <= 3; ++line) {
            const QImage &picture = panelPicture(line);
            for (int r = 0; r < picture.height(); ++r) {
                if (std::memcmp(picture.constScanLine(r), row.constScanLine(0), size_t(row.bytesPerLine())) !=
                    0)
                    continue;
                const int top = y + kBelowStrips - r;
                if (column == stackedPanels(column.size(), line, top))
                    return top;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Screenshots at random moments of a whole carousel period under openbox; in the second scroll run
// the window is minimised and restored, in the third it is moved half off the screen and back, so
// that the X server asks for the hidden part again.
TEST(Carousel, AtAnyMomentThePanelsStandStackedWithNoStaleOrTornRow)
{
    XServer server;
    ASSERT_TRUE(server.startWindowManager());
    RunningKorvanta korvanta(server);
    ASSERT_TRUE(korvanta.waitForWindow());
    server.movePointerAway();
    ASSERT_TRUE(pollUntil([&] { return korvanta.lineOnShow() == 1; }, 3s))
        << "the first pause does not show line 1";

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pauseMs(0, 15);
    int shots = 0, inMotion = 0, run = 0;
    bool moving = false;
    const auto end = Clock::now() + 21s; // from the first pause, a whole period
    while (Clock::now() < end) {
        const QImage column = server.grab(columnOnScreen(korvanta));
        const std::optional<int> top = stackedPanelsTop(column);
        ++shots;
        if (!top) {
            const std::string file = testing::TempDir() + "korvanta-column.png";
            column.save(QString::fromStdString(file));
            FAIL() << "screenshot " << shots << " in scroll run " << run << " shows a stale or torn row ("
                   << file << ")";
        }
        const bool nowMoving = *top != kSlotTops[0];
        inMotion += nowMoving;
        if (nowMoving && !moving) {
            ++run;
            const QRect outer = korvanta.geometry().outer;
            if (run == 2) {
                server.xdotool({"windowminimize", "--sync", korvanta.windowId()});
                server.xdotool({"windowactivate", "--sync", korvanta.windowId()});
            } else if (run == 3) {
                server.xdotool({"windowmove", "--sync", korvanta.windowId(),
                                std::to_string(-outer.width() / 2), std::to_string(outer.y())});
                server.xdotool({"windowmove", "--sync", korvanta.windowId(), std::to_string(outer.x()),
                                std::to_string(outer.y())});
            }
            // The window manager's part takes its time: the program has repainted once the column
            // shows stacked panels again.
            if (run == 2 || run == 3) {
                ASSERT_TRUE(pollUntil(
                    [&] {
                        return korvanta.geometry().outer.left() >= 0 &&
                               stackedPanelsTop(server.grab(columnOnScreen(korvanta))).has_value();
                    },
                    2s))
                    << "after the " << (run == 2 ? "minimise and restore" : "move off the screen and back");
            }
        }
        moving = nowMoving;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
    }
    std::cout << shots << " screenshots, " << inMotion << " of them in a scroll run\n";
    EXPECT_EQ(run, 3) << "three scroll runs in a period";
    EXPECT_GE(inMotion, 60) << "too few screenshots caught the panels in motion";
}

} // namespace
} // namespace e2e
