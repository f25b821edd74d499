// The real program on a bare X server: its window appears, shows its background, ends with its
// window, and two copies run side by side, each with its own carousel.
#include "korvanta_session.h"

#include <functional>

namespace e2e {
namespace {

struct CloseWay
{
    const char *name;
    std::function<void(const XServer &, const RunningKorvanta &)> close;
    friend void PrintTo(const CloseWay &way, std::ostream *out) { *out << way.name; }
};

class CloseTest : public testing::TestWithParam<CloseWay>
{
};

TEST_P(CloseTest, WindowAppearsShowsItsBackgroundAndClosingEndsTheProgram)
{
    XServer server;
    RunningKorvanta korvanta(server);
    ASSERT_TRUE(korvanta.waitForWindow()) << "no window named Korvanta within 15 s";
    server.movePointerAway();
    EXPECT_TRUE(pollUntil([&] { return korvanta.showsBackground(); }, 10s))
        << "the background is not RGB(220,220,220)";

    GetParam().close(server, korvanta);
    EXPECT_EQ(korvanta.process().waitForExit(1s), std::optional<int>(0))
        << "the program did not end at once with exit code 0";
}

INSTANTIATE_TEST_SUITE_P(BareServer, CloseTest,
                         testing::Values(CloseWay{"WindowDestroyed",
                                                  [](const XServer &server, const RunningKorvanta &korvanta) {
                                                      server.xdotool({"windowclose", korvanta.windowId()});
                                                  }},
                                         CloseWay{"CloseRequest",
                                                  [](const XServer &server, const RunningKorvanta &korvanta) {
                                                      server.sendDeleteWindow(korvanta.window());
                                                  }}),
                         [](const auto &info) { return std::string(info.param.name); });

// The second copy starts while the first scrolls, so each pause ends at its own time: when the
// second begins to scroll, the first still rests in its second pause; closing the first leaves the
// second running on.
TEST(TwoCopies, RunSideBySideEachWithItsOwnCarousel)
{
    XServer server;
    RunningKorvanta first(server);
    ASSERT_TRUE(first.waitForWindow());
    server.movePointerAway();
    ASSERT_TRUE(pollUntil([&] { return first.lineOnShow() == 1; }, 2s));
    ASSERT_TRUE(pollUntil([&] { return first.lineOnShow() != 1; }, 7s)) << "the first copy never scrolled";

    RunningKorvanta second(server);
    ASSERT_TRUE(second.waitForWindow());
    // Without a window manager both open at the same place.
    server.xdotool({"windowmove", second.windowId(), "0", "400"});
    ASSERT_TRUE(pollUntil([&] { return second.geometry().client.top() == 400; }, 2s));
    server.movePointerAway();
    EXPECT_TRUE(pollUntil([&] { return first.showsBackground() && second.showsBackground(); }, 2s));
    EXPECT_TRUE(pollUntil([&] { return first.lineOnShow() == 2; }, 3s)) << "the first copy's next pause";
    EXPECT_TRUE(pollUntil([&] { return second.lineOnShow() == 1; }, 2s)) << "the second copy's first pause";

    ASSERT_TRUE(pollUntil([&] { return second.lineOnShow() != 1; }, 7s)) << "the second copy never scrolled";
    EXPECT_EQ(first.lineOnShow(), 2) << "the first copy's pause should not have ended with the second's";

    server.sendDeleteWindow(first.window());
    EXPECT_EQ(first.process().waitForExit(1s), std::optional<int>(0));
    EXPECT_TRUE(second.process().running());
    EXPECT_TRUE(pollUntil([&] { return second.lineOnShow() == 2; }, 3s)) << "the second copy stopped";
}

} // namespace
} // namespace e2e
