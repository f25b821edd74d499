// The real program under a window manager (openbox): closing it the ways the manager offers, its
// minimum outer size with the frame, and maximising and minimising it.
#include "korvanta_session.h"

#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace e2e {
namespace {

// Waits until the window's geometry has stood still for a moment and meets `wanted`.
std::optional<WindowGeometry> settledGeometry(const RunningKorvanta &korvanta,
                                              const std::function<bool(const WindowGeometry &)> &wanted,
                                              Clock::duration timeout = 10s)
{
    constexpr auto kStill = 300ms;
    WindowGeometry last = korvanta.geometry();
    auto lastChange = Clock::now();
    std::optional<WindowGeometry> settled;
    pollUntil(
        [&] {
            const WindowGeometry now = korvanta.geometry();
            if (now.client != last.client || now.outer != last.outer) {
                last = now;
                lastChange = Clock::now();
            }
            if (Clock::now() - lastChange >= kStill && wanted(now))
                settled = now;
            return settled.has_value();
        },
        timeout, 20ms);
    return settled;
}

bool withinLimits(const WindowGeometry &geometry)
{
    return geometry.outer.width() >= kMinimumOuterSize.width() &&
           geometry.outer.height() >= kMinimumOuterSize.height();
}

// True when `condition` holds at every look until `until`.
bool holdsUntil(const std::function<bool()> &condition, Clock::time_point until)
{
    while (Clock::now() < until) {
        if (!condition())
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class UnderWindowManager : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(managed) << "openbox did not take the screen";
        ASSERT_TRUE(korvanta.waitForWindow()) << "no window named Korvanta within 15 s";
        server.movePointerAway();
        ASSERT_TRUE(pollUntil([&] { return korvanta.showsBackground(); }, 10s));
    }

    XServer server;
    // The program starts once the window manager runs, so that it opens a managed window.
    const bool managed = server.startWindowManager();
    RunningKorvanta korvanta{server};
};

struct CloseWay
{
    const char *name;
    std::function<void(const XServer &, const RunningKorvanta &)> close;
    friend void PrintTo(const CloseWay &way, std::ostream *out) { *out << way.name; }
};

class CloseUnderWindowManager : public UnderWindowManager, public testing::WithParamInterface<CloseWay>
{
};

TEST_P(CloseUnderWindowManager, EndsTheProgramAtOnce)
{
    GetParam().close(server, korvanta);
    EXPECT_EQ(korvanta.process().waitForExit(1s), std::optional<int>(0))
        << "the program did not end at once with exit code 0";
}

INSTANTIATE_TEST_SUITE_P(
    Openbox, CloseUnderWindowManager,
    testing::Values(
        // The manager's key binding: the key goes through the server, where openbox has grabbed it.
        CloseWay{"AltF4",
                 [](const XServer &server, const RunningKorvanta &korvanta) {
                     server.xdotool({"windowactivate", "--sync", korvanta.windowId()});
                     server.xdotool({"key", "--clearmodifiers", "alt+F4"});
                 }},
        // What a task bar's close does.
        CloseWay{"TaskBarClose",
                 [](const XServer &server, const RunningKorvanta &korvanta) {
                     server.sendNetCloseWindow(korvanta.window());
                 }},
        CloseWay{"WindowDestroyed",
                 [](const XServer &server, const RunningKorvanta &korvanta) {
                     server.xdotool({"windowclose", korvanta.windowId()});
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnderWindowManager, OuterSizeStaysAtLeastTheMinimumWithTheFrameAndThePositionStays)
{
    const auto opened = settledGeometry(korvanta, withinLimits);
    ASSERT_TRUE(opened) << "the window did not open at its minimum outer size or larger";
    const QRect client = opened->client, outer = opened->outer;
    std::cout << "openbox frame: left " << client.left() - outer.left() << ", right "
              << outer.right() - client.right() << ", top " << client.top() - outer.top() << ", bottom "
              << outer.bottom() - client.bottom() << " px; opened with outer " << outer.width() << "x"
              << outer.height() << ", client " << client.width() << "x" << client.height() << "\n";

    // Larger first, so that the shrink that follows is seen to take effect.
    server.xdotool({"windowsize", korvanta.windowId(), "1200", "400"});
    const auto large =
        settledGeometry(korvanta, [](const WindowGeometry &g) { return g.client.width() == 1200; });
    ASSERT_TRUE(large) << "the window did not take a larger size";

    server.xdotool({"windowsize", korvanta.windowId(), "300", "40"});
    const auto shrunk =
        settledGeometry(korvanta, [](const WindowGeometry &g) { return g.client.width() != 1200; });
    ASSERT_TRUE(shrunk) << "the window did not respond to the shrink";
    std::cout << "after a shrink to client 300x40: outer " << shrunk->outer.width() << "x"
              << shrunk->outer.height() << "\n";
    EXPECT_GE(shrunk->outer.width(), kMinimumOuterSize.width());
    EXPECT_GE(shrunk->outer.height(), kMinimumOuterSize.height());
    EXPECT_EQ(shrunk->outer.topLeft(), large->outer.topLeft()) << "the window moved";
    EXPECT_TRUE(korvanta.process().running());
}

// Several size requests sent at once, as a fast drag of the frame sends them: the window system
// reports the first while the later ones are already queued, so a correction of a too-small size is
// answered after them. The window ends at the last request, each dimension raised to its minimum.
struct ResizeBurst
{
    const char *name;
    std::vector<QSize> clientSizes; // in the order sent
    friend void PrintTo(const ResizeBurst &burst, std::ostream *out) { *out << burst.name; }
};

class ResizeBurstUnderWindowManager : public UnderWindowManager,
                                      public testing::WithParamInterface<ResizeBurst>
{
};

TEST_P(ResizeBurstUnderWindowManager, EndsAtTheLastRequestHeldToTheMinimum)
{
    const auto opened = settledGeometry(korvanta, withinLimits);
    ASSERT_TRUE(opened) << "the window did not open at its minimum outer size or larger";
    const QSize frame = opened->outer.size() - opened->client.size();
    const QSize start(1200, 400);
    server.xdotool(
        {"windowsize", korvanta.windowId(), std::to_string(start.width()), std::to_string(start.height())});
    ASSERT_TRUE(settledGeometry(korvanta, [&](const WindowGeometry &g) { return g.client.size() == start; }))
        << "the window did not take the starting size";

    // One xdotool run sends every request of the burst before the window system has answered any.
    std::vector<std::string> arguments;
    for (const QSize &size : GetParam().clientSizes) {
        arguments.insert(arguments.end(), {"windowsize", korvanta.windowId(), std::to_string(size.width()),
                                           std::to_string(size.height())});
    }
    server.xdotool(arguments);

    const QSize last = GetParam().clientSizes.back();
    const QSize wanted = (last + frame).expandedTo(kMinimumOuterSize);
    const auto ended = settledGeometry(korvanta, [](const WindowGeometry &) { return true; });
    ASSERT_TRUE(ended) << "the window's size did not come to rest";
    EXPECT_EQ(ended->outer.size(), wanted)
        << "ended at outer " << ended->outer.width() << "x" << ended->outer.height() << ", not "
        << wanted.width() << "x" << wanted.height();
    EXPECT_TRUE(korvanta.process().running());
}

INSTANTIATE_TEST_SUITE_P(Openbox, ResizeBurstUnderWindowManager,
                         testing::Values(ResizeBurst{"NarrowThenLarge", {{100, 700}, {1300, 500}}},
                                         ResizeBurst{"TinyThenLarge", {{10, 10}, {1200, 450}}},
                                         ResizeBurst{"LargeThenNarrow", {{1300, 500}, {100, 700}}},
                                         ResizeBurst{"NarrowThenTiny", {{100, 700}, {10, 10}}},
                                         ResizeBurst{"TinyNarrowLarge", {{10, 10}, {100, 700}, {1300, 500}}},
                                         ResizeBurst{"LargeTinyLow", {{1300, 500}, {10, 10}, {1100, 60}}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Maximised, the window is tall, so the panels stand still stacked; restored, they scroll on and the
// next pause shows line 2. Minimised and restored, the carousel has gone on.
TEST_F(UnderWindowManager, MaximisedAndMinimisedItKeepsWorking)
{
    const QSize screen(XServer::kScreenWidth, XServer::kScreenHeight);
    auto stacked = [&] {
        return korvanta.lineInSlot(0) == 1 && korvanta.lineInSlot(1) == 2 && korvanta.lineInSlot(2) == 3;
    };

    server.setMaximised(korvanta.window(), true);
    ASSERT_TRUE(settledGeometry(korvanta, [&](const WindowGeometry &g) { return g.outer.size() == screen; }))
        << "the window did not maximise";
    ASSERT_TRUE(pollUntil(stacked, 2s)) << "maximised, the three panels are not shown one above the other";
    // Past the first pause's end the panels still stand still.
    EXPECT_TRUE(holdsUntil(stacked, korvanta.process().started() + 7s)) << "a tall window's panels moved";

    server.setMaximised(korvanta.window(), false);
    const auto restored =
        settledGeometry(korvanta, [&](const WindowGeometry &g) { return g.outer.size() != screen; });
    ASSERT_TRUE(restored) << "the window was not restored";
    EXPECT_TRUE(withinLimits(*restored))
        << "restored outer " << restored->outer.width() << "x" << restored->outer.height();
    EXPECT_TRUE(pollUntil([&] { return korvanta.lineOnShow() == 2; }, 4s))
        << "restored, the carousel does not scroll on to line 2";

    server.xdotool({"windowminimize", "--sync", korvanta.windowId()});
    EXPECT_TRUE(pollUntil([&] { return !server.isViewable(korvanta.window()); }, 2s)) << "not minimised";
    EXPECT_TRUE(korvanta.process().running());

    server.xdotool({"windowactivate", "--sync", korvanta.windowId()});
    ASSERT_TRUE(pollUntil([&] { return server.isViewable(korvanta.window()); }, 2s)) << "not shown again";
    server.movePointerAway();
    const auto shownAgain = settledGeometry(korvanta, withinLimits);
    EXPECT_TRUE(shownAgain) << "shown again, the window is below its minimum outer size";
    EXPECT_TRUE(pollUntil([&] { return korvanta.lineOnShow() == 3; }, 8s))
        << "after the minimise, the carousel does not go on to line 3";
    EXPECT_TRUE(korvanta.process().running());
}

} // namespace
} // namespace e2e
