// The carousel in real time, watched on the screen: the top slot shows line 1, 2, 3 and 1 again in
// its pauses, each pause lasts 5 s and each scroll run about 1.8 s.
#include "korvanta_session.h"

#include <iostream>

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

} // namespace
} // namespace e2e
