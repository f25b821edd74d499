// The panel carousel: scroll runs, rotations, the timer handovers, tall windows and failed ticks.
#include "korvanta_fixture.h"

#include "forms/form.h"
#include "forms/status.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace forms {

// Readable access records in failure messages.
void PrintTo(const AccessRecord &record, std::ostream *out)
{
    *out << record.object << '.' << propertyName(record.property) << ' ' << accessName(record.access);
    // A read has no value worth printing, since the expected records below give reads a plain 0.
    if (record.access == Access::Set)
        *out << ' ' << record.value;
    if (record.failed)
        *out << " (failed)";
}

} // namespace forms

namespace {

using forms::Access;
using forms::AccessRecord;
using forms::Property;
using testsupport::KorvantaFixture;

using Tops = std::array<float, 3>;
using Log = std::vector<AccessRecord>;

// The slots lie 1800 twips apart, so steps of 10 bring a panel from one slot exactly onto the
// next. These are whole numbers that a float holds exactly, which is why the tests can compare
// tops with ==.
constexpr float kTopSlot = 360.0f;
constexpr float kMiddleSlot = 2160.0f;
constexpr float kBottomSlot = 3960.0f;
constexpr Tops kStaticLayout{kTopSlot, kMiddleSlot, kBottomSlot};
// The arrangements that the three rotations leave, in the order of the cycle.
constexpr Tops kPause2{kBottomSlot, kTopSlot, kMiddleSlot};
// Read by panel, not by slot: panel 1 stands in the middle, panel 2 at the bottom and panel 3 on
// show at the top.
constexpr Tops kPause3{kMiddleSlot, kBottomSlot, kTopSlot};

// The two heights lie on either side of the 6210 limit: at 2610 the panels scroll, at 7000 they
// are held in the static layout.
constexpr float kDesignHeight = 2610.0f;
constexpr float kTallHeight = 7000.0f;
// A run lasts until the panel in the middle slot reaches the top one: (2160 - 360) / 10 = 180
// ticks, the rotation tick included.
constexpr int kTicksPerRun = 180;

std::string panelName(int line)
{
    return "ImageKPI" + std::to_string(line);
}

AccessRecord heightRead()
{
    return {"Korvanta", Property::Height, Access::Get, 0, false};
}
AccessRecord topRead(int line)
{
    return {panelName(line), Property::Top, Access::Get, 0, false};
}
AccessRecord topWrite(int line, float top)
{
    return {panelName(line), Property::Top, Access::Set, top, false};
}
// A switched-on timer is expected in the log as -1, not 1, so comparing whole records also checks
// the value that was written.
AccessRecord enabledWrite(const char *timer, bool on)
{
    return {timer, Property::Enabled, Access::Set, on ? -1.0 : 0.0, false};
}

// A tick in a tall window writes the three tops without reading them first, makes no stop test and
// leaves both timers alone.
Log staticTick()
{
    return {heightRead(), topWrite(1, kTopSlot), topWrite(2, kMiddleSlot), topWrite(3, kBottomSlot)};
}

// The height read, the three moves from `before`, then `stopReads` stop tests from ImageKPI3 down.
Log moveTick(Tops before, int stopReads)
{
    Log log{heightRead()};
    // Each panel is read and written before the next one is read, so a failure halfway leaves the
    // earlier panels moved and the later ones in place. The stop tests come after all three moves
    // and therefore see the new tops.
    for (int line = 1; line <= 3; ++line) {
        log.push_back(topRead(line));
        log.push_back(topWrite(line, before[line - 1] - 10.0f));
    }
    for (int read = 0; read < stopReads; ++read)
        log.push_back(topRead(3 - read));
    return log;
}

// The tick that ends a run first makes its ordinary move. From {-1430, 370, 2170} the tops become
// {-1440, 360, 2160}; the test of panel 3 fails, that of panel 2 matches, and the three tops of
// `after` are written. With two stop reads that makes 1 + 6 + 2 + 3 + 2 = 14 records.
Log rotationTick(Tops before, int stopReads, Tops after)
{
    Log log = moveTick(before, stopReads);
    for (int line = 1; line <= 3; ++line)
        log.push_back(topWrite(line, after[line - 1]));
    // The running timer goes off before the other comes on, so the two are not on together, and a
    // failure between the writes leaves both off.
    log.push_back(enabledWrite("TimerScroll", false));
    log.push_back(enabledWrite("TimerScrollRestart", true));
    return log;
}

// Ending the pause is the two timer writes alone: neither the height nor a top is read, so a tall
// window has no effect until the first scroll tick.
Log restartTick()
{
    return {enabledWrite("TimerScrollRestart", false), enabledWrite("TimerScroll", true)};
}

// What the carousel keeps in the controls, the tops bit for bit.
struct CarouselState
{
    // Kept as bits because a NaN does not equal itself as a float: a panel poisoned with one would
    // make two identical states compare unequal.
    std::array<std::uint32_t, 3> topBits;
    bool scrollOn;
    bool restartOn;

    bool operator==(const CarouselState &) const = default;
};

void PrintTo(const CarouselState &state, std::ostream *out)
{
    *out << "tops";
    // The hex form tells apart values that print alike, such as two NaNs. The stream is set back
    // to decimal after each number so that later output is not affected.
    for (std::uint32_t bits : state.topBits)
        *out << ' ' << std::bit_cast<float>(bits) << " (0x" << std::hex << bits << std::dec << ')';
    *out << ", TimerScroll " << (state.scrollOn ? "on" : "off") << ", TimerScrollRestart "
         << (state.restartOn ? "on" : "off");
}

class CarouselTest : public KorvantaFixture
{
protected:
    void SetUp() override
    {
        // The log is emptied once the window is open, so what a test finds there comes from its
        // own steps and ticks.
        ASSERT_TRUE(open());
        faults.clearLog();
    }

    Tops tops() const { return {top(1), top(2), top(3)}; }
    bool scrollOn() const { return timerScroll().isEnabled(); }
    bool restartOn() const { return timerScrollRestart().isEnabled(); }
    CarouselState state() const
    {
        return {{std::bit_cast<std::uint32_t>(top(1)), std::bit_cast<std::uint32_t>(top(2)),
                 std::bit_cast<std::uint32_t>(top(3))},
                scrollOn(),
                restartOn()};
    }

    // The line whose panel stands in the top slot; 0 when none or more than one does.
    int lineInTopSlot() const
    {
        // A second match turns the result to -1, and a third keeps it there because -1 also counts
        // as found. Tops of {360, 360, 1000} give 1, then -1, and so 0 in the end.
        int found = 0;
        for (int line = 1; line <= 3; ++line) {
            if (top(line) == kTopSlot)
                found = found ? -1 : line;
        }
        return found > 0 ? found : 0;
    }

    // Writes tops through the property calls, as the handler does.
    void placeTops(Tops tops)
    {
        for (int line = 1; line <= 3; ++line)
            ASSERT_EQ(panel(line).setTop(tops[line - 1]), forms::kStatusOk);
    }
    // This changes the height alone; the panels react at the next scroll tick, which reads the
    // height first. Tests that compare the log clear it after calling this.
    void setOuterHeight(float height) { ASSERT_EQ(window().setHeight(height), forms::kStatusOk); }

    // Must be called during a pause. It delivers the restart tick straight to its timer and checks
    // that the handover took place, so the tests can count scroll ticks from here.
    void endPause()
    {
        ASSERT_TRUE(restartOn());
        runtime.deliverTick(timerScrollRestart());
        ASSERT_TRUE(scrollOn());
        ASSERT_FALSE(restartOn());
    }
    void scrollTicks(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
            runtime.deliverTick(timerScroll());
    }
    // Scroll ticks until the run ends with its rotation; the ticks it took, or -1 after `limit`.
    int runToPause(int limit = 10 * kTicksPerRun)
    {
        // Counting starts at 1 so that the rotation tick is included: a whole run gives 180. The
        // limit is needed because a tall window, or tops that miss 360, would keep the run going
        // without end.
        for (int ticks = 1; ticks <= limit; ++ticks) {
            runtime.deliverTick(timerScroll());
            if (!scrollOn())
                return ticks;
        }
        return -1;
    }
    // Ends the pause and completes the scroll run after it, `runs` times.
    void completeRuns(int runs)
    {
        // Needs a pause and a window no higher than 6210, or the run would not end. From the
        // start, one run leaves kPause2, two leave kPause3 and three lead back to the static
        // layout.
        for (int run = 0; run < runs; ++run) {
            endPause();
            ASSERT_EQ(runToPause(), kTicksPerRun);
        }
    }

    // Both are checked because an error shows up as a message and as the end of the program.
    void expectNoError() const
    {
        EXPECT_FALSE(runtime.ended());
        EXPECT_TRUE(errorBox.messages.empty());
    }
};

TEST_F(CarouselTest, ThreeRunsOf180TicksShowLines123AndComeBackToTheStart)
{
    struct Run
    {
        Tops after;
        int lineOnShow;
    };
    // The static layout comes last because the cycle starts from it: each run lifts the next line
    // into the top slot, giving 2, 3 and then 1.
    const Run cycle[] = {{kPause2, 2}, {kPause3, 3}, {kStaticLayout, 1}};

    EXPECT_EQ(tops(), kStaticLayout);
    EXPECT_EQ(lineInTopSlot(), 1);
    EXPECT_TRUE(restartOn());
    EXPECT_FALSE(scrollOn());
    for (const Run &run : cycle) {
        const Tops before = tops();
        endPause();
        // Ending the pause moves nothing.
        EXPECT_EQ(tops(), before);
        EXPECT_EQ(runToPause(), kTicksPerRun);
        EXPECT_EQ(tops(), run.after);
        EXPECT_EQ(lineInTopSlot(), run.lineOnShow);
        EXPECT_TRUE(restartOn());
    }
    expectNoError();
}

// A run starts with a panel exactly at 360, the value that the stop tests look for. It does not
// stop at once because the move comes first: from the static layout the tests see 350, 2150 and
// 3950.
TEST_F(CarouselTest, FirstTickOfEachRunMovesTheTopPanelOutWithoutAStop)
{
    for (const Tops &start : {kStaticLayout, kPause2, kPause3}) {
        ASSERT_EQ(tops(), start);
        endPause();
        scrollTicks(1);
        EXPECT_EQ(tops(), (Tops{start[0] - 10, start[1] - 10, start[2] - 10}));
        EXPECT_TRUE(scrollOn());
        EXPECT_FALSE(restartOn());
        // Finishes the run so that the next round finds the arrangement it expects; one of the 180
        // ticks has been used.
        ASSERT_EQ(runToPause(), kTicksPerRun - 1);
    }
}

// Long enough to show that nothing wears out: a thousand full periods, every event checked.
TEST_F(CarouselTest, ExactlyOneTimerIsOnAfterEveryEventOverAThousandPeriods)
{
    constexpr int kPeriods = 1000;
    const Tops cycle[] = {kPause2, kPause3, kStaticLayout};
    for (int period = 0; period < kPeriods; ++period) {
        for (const Tops &after : cycle) {
            // The pause ends with the restart tick, then the run goes on until its rotation.
            ASSERT_TRUE(restartOn());
            int scrollTicksInRun = 0;
            // The first pass delivers the restart tick, which adds 0 because scrolling is still
            // off. Every later pass counts its tick before delivering it, so the rotation tick
            // that ends the loop is included in the 180.
            do {
                scrollTicksInRun += scrollOn() ? 1 : 0;
                // The runtime chooses which timer fires here, so the cycle is driven by the
                // timers' own states and not by the test.
                ASSERT_TRUE(nextTick());
                // Emptied at every tick, or the log would grow through 1000 * 3 * 181 = 543,000
                // ticks.
                faults.clearLog();
                // Equal states mean both timers on or both off, and either breaks the rule that
                // exactly one is on.
                if (scrollOn() == restartOn())
                    FAIL() << "both timers " << (scrollOn() ? "on" : "off") << " in period " << period;
            } while (scrollOn());
            ASSERT_EQ(scrollTicksInRun, kTicksPerRun) << "period " << period;
            ASSERT_EQ(tops(), after) << "period " << period;
        }
    }
    expectNoError();
}

struct HeightCase
{
    const char *name;
    float height;
    bool scrolls;
};

// Test names and failure messages show the case by its name.
void PrintTo(const HeightCase &c, std::ostream *out)
{
    *out << c.name;
}

class CarouselHeightTest : public CarouselTest, public testing::WithParamInterface<HeightCase>
{
};

TEST_P(CarouselHeightTest, OnlyAHeightAbove6210HoldsTheStaticLayout)
{
    endPause();
    // Five ticks take the tops to 310, 2110 and 3910, away from the slots, so the next tick shows
    // clearly which way it went: 300, 2100, 3900 for a move, or 360, 2160, 3960 for the static
    // layout.
    scrollTicks(5);
    const Tops before = tops();
    setOuterHeight(GetParam().height);
    ASSERT_EQ(tops(), before) << "a resize touches no panel";

    scrollTicks(1);
    const Tops expected =
        GetParam().scrolls ? Tops{before[0] - 10, before[1] - 10, before[2] - 10} : kStaticLayout;
    EXPECT_EQ(tops(), expected);
    EXPECT_TRUE(scrollOn());
    EXPECT_FALSE(restartOn());
    expectNoError();
}

// The limit itself still scrolls, while the very next float above it does not, which pins the
// comparison to a strict "greater than" with no tolerance.
INSTANTIATE_TEST_SUITE_P(
    Heights, CarouselHeightTest,
    testing::Values(HeightCase{"Design", kDesignHeight, true}, HeightCase{"Exactly6210", 6210.0f, true},
                    HeightCase{"NextFloatAbove6210", std::nextafter(6210.0f, 7000.0f), false},
                    HeightCase{"Twips6211", 6211.0f, false}, HeightCase{"FiveSlotsHigh", 9000.0f, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Whichever run a tall spell interrupts, the panels scroll on from the static layout with no pause
// first, and the next pause is the one with line 2 on show.
class CarouselTallDuringRunTest : public CarouselTest, public testing::WithParamInterface<int>
{
};

// The parameter is the number of runs completed first, so the tall spell falls into the first,
// second or third run of the cycle. The arrangement of that run is lost, because the static layout
// overwrites it.
TEST_P(CarouselTallDuringRunTest, TallSpellHoldsTheStaticLayoutThenTheNextPauseIsPause2)
{
    completeRuns(GetParam());
    endPause();
    scrollTicks(50);
    setOuterHeight(kTallHeight);
    // A thousand ticks are more than five runs long, so a run that still counted on behind the
    // static layout would reach a rotation and switch the timers.
    for (int tick = 0; tick < 1000; ++tick) {
        scrollTicks(1);
        ASSERT_EQ(tops(), kStaticLayout) << "tick " << tick;
        ASSERT_TRUE(scrollOn());
        ASSERT_FALSE(restartOn());
    }

    setOuterHeight(kDesignHeight);
    scrollTicks(1);
    EXPECT_EQ(tops(), (Tops{350, 2150, 3950}));
    EXPECT_TRUE(scrollOn());
    // The first tick after the tall spell has already moved the panels from 360 to 350, which
    // leaves 179 until panel 2 meets the top slot.
    EXPECT_EQ(runToPause(), kTicksPerRun - 1);
    EXPECT_EQ(tops(), kPause2);
    EXPECT_EQ(lineInTopSlot(), 2);
    expectNoError();
}

INSTANTIATE_TEST_SUITE_P(InterruptedRun, CarouselTallDuringRunTest, testing::Values(0, 1, 2),
                         [](const auto &info) { return "Run" + std::to_string(info.param + 1); });

TEST_F(CarouselTest, TallDuringAPauseKeepsThatArrangementUntilTheFirstScrollTick)
{
    completeRuns(1);
    setOuterHeight(kTallHeight);
    EXPECT_EQ(tops(), kPause2);
    endPause();
    EXPECT_EQ(tops(), kPause2) << "ending the pause moves nothing";
    scrollTicks(1);
    EXPECT_EQ(tops(), kStaticLayout);
    EXPECT_TRUE(scrollOn());
    expectNoError();
}

// Panel 1 stands exactly at 360 after each of these 1800 ticks, yet no pause comes: the static
// layout is written without a stop test after it.
TEST_F(CarouselTest, TallFromTheStartNeverPausesAgain)
{
    setOuterHeight(kTallHeight);
    endPause();
    scrollTicks(10 * kTicksPerRun);
    EXPECT_EQ(tops(), kStaticLayout);
    EXPECT_TRUE(scrollOn());
    EXPECT_FALSE(restartOn());
    expectNoError();
}

// The height matters only at the moment a tick reads it. Twenty ticks bring panel 1 to 160 and the
// next one to 150, as if nothing had happened, and 180 - 21 = 159 ticks remain.
TEST_F(CarouselTest, TallAndBackBetweenTwoTicksChangesNothing)
{
    endPause();
    scrollTicks(20);
    setOuterHeight(kTallHeight);
    setOuterHeight(kDesignHeight);
    scrollTicks(1);
    EXPECT_EQ(tops(), (Tops{150, 1950, 3750}));
    EXPECT_EQ(runToPause(), kTicksPerRun - 21);
    EXPECT_EQ(tops(), kPause2);
}

// Positions the carousel never makes itself, written straight into the panels.
struct StopCase
{
    const char *name;
    Tops before;
    // How many tops the tick reads back before it finds a match; 3 also when none matches.
    int stopReads;
    // Empty when no panel lands on 360 and the run goes on.
    std::optional<Tops> rotatesTo;
};

// Test names and failure messages show the case by its name.
void PrintTo(const StopCase &c, std::ostream *out)
{
    *out << c.name;
}

class CarouselStopTest : public CarouselTest, public testing::WithParamInterface<StopCase>
{
};

// Panel 3 is tested first and leads to kPause3, then panel 2 to kPause2, then panel 1 to the
// static layout. The first match decides, even if other panels stand at 360 too.
TEST_P(CarouselStopTest, EarlierStopTestWinsAndLaterOnesAreNotRead)
{
    const StopCase &stop = GetParam();
    endPause();
    placeTops(stop.before);
    // Drops the records of the handover and of the placed tops, leaving the log to the one tick
    // under test.
    faults.clearLog();

    scrollTicks(1);
    if (stop.rotatesTo) {
        EXPECT_EQ(faults.log(), rotationTick(stop.before, stop.stopReads, *stop.rotatesTo));
        EXPECT_EQ(tops(), *stop.rotatesTo);
        EXPECT_FALSE(scrollOn());
        EXPECT_TRUE(restartOn());
    } else {
        EXPECT_EQ(faults.log(), moveTick(stop.before, stop.stopReads));
        EXPECT_EQ(tops(), (Tops{stop.before[0] - 10, stop.before[1] - 10, stop.before[2] - 10}));
        EXPECT_TRUE(scrollOn());
        EXPECT_FALSE(restartOn());
    }
    expectNoError();
}

// A start of 370 lands on 360 after the move. Panel1Alone reads 1990 and 990 before it finds 360,
// hence three reads. The near misses end at 360.5, at about 359.9 and one float step below 360;
// none equals 360, so the stop test allows no rounding.
INSTANTIATE_TEST_SUITE_P(Tops, CarouselStopTest,
                         testing::Values(StopCase{"AllThreeAtTheTop", {370, 370, 370}, 1, kPause3},
                                         StopCase{"Panels1And3", {370, 1000, 370}, 1, kPause3},
                                         StopCase{"Panels1And2", {370, 370, 1000}, 2, kPause2},
                                         StopCase{"Panel1Alone", {370, 1000, 2000}, 3, kStaticLayout},
                                         StopCase{"NoneExactly", {365, 2165, 3965}, 3, std::nullopt},
                                         StopCase{"NearlyButNotExactly",
                                                  {std::nextafter(370.0f, 0.0f), 370.5f, 369.9f},
                                                  3,
                                                  std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

// No lower bound: every tick moves all three, nothing overflows, and only a tall window brings the
// panels back, after which the next run meets the top slot as usual.
class CarouselNoStopTest : public CarouselTest, public testing::WithParamInterface<Tops>
{
};

// From 365 a panel goes to 355 and skips the top slot, so no stop test can match. The tall window
// is the way back: its static layout puts the tops on multiples of 10 again.
TEST_P(CarouselNoStopTest, ScrollRunGoesOnUntilATallWindowResetsIt)
{
    endPause();
    placeTops(GetParam());
    Tops expected = GetParam();
    for (int tick = 0; tick < 20000; ++tick) {
        scrollTicks(1);
        // The expected tops take the same float steps as the panels. Near the lowest float a step
        // of 10 is far below the precision and changes nothing, and minus infinity stays as it is,
        // so equality holds there too.
        for (float &top : expected)
            top -= 10.0f;
        ASSERT_EQ(tops(), expected) << "tick " << tick;
        ASSERT_TRUE(scrollOn());
        ASSERT_FALSE(restartOn());
    }
    expectNoError();

    setOuterHeight(kTallHeight);
    scrollTicks(1);
    EXPECT_EQ(tops(), kStaticLayout);
    setOuterHeight(kDesignHeight);
    // The tall tick placed the panels without moving them, so the whole 180 ticks are still to
    // come.
    EXPECT_EQ(runToPause(), kTicksPerRun);
    EXPECT_EQ(tops(), kPause2);
    expectNoError();
}

constexpr float kLowest = std::numeric_limits<float>::lowest();
constexpr float kMinusInfinity = -std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(Tops, CarouselNoStopTest,
                         testing::Values(Tops{365, 2165, 3965}, Tops{-3.4e38f, -3.4e38f, -3.4e38f},
                                         Tops{kLowest, 2165, kMinusInfinity}));

// The exact property accesses of one tick of each kind.
struct OrderCase
{
    const char *name;
    // Selects the rotation: after 0, 1 or 2 completed runs, the next one ends with panel 2, 3 or 1
    // in the top slot.
    int runsBefore;
    bool tall;
    int scrollTicksBefore; // -1: the tick that ends the pause
    Log expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class CarouselOrderTest : public CarouselTest, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(CarouselOrderTest, OneTickMakesExactlyTheseAccessesInThisOrder)
{
    const OrderCase &order = GetParam();
    // The window is made tall last, because in a tall window the completed runs before it would
    // not reach their pause. The log is cleared after all of this, so it holds one tick.
    completeRuns(order.runsBefore);
    if (order.scrollTicksBefore >= 0) {
        endPause();
        scrollTicks(order.scrollTicksBefore);
    }
    if (order.tall)
        setOuterHeight(kTallHeight);
    faults.clearLog();

    ASSERT_TRUE(nextTick());
    EXPECT_EQ(faults.log(), order.expected);
    expectNoError();
}

// The rotation cases stop one tick short, after 179 steps or 1790 twips. The first run then stands
// at 360 - 1790 = -1430, 2160 - 1790 = 370 and 3960 - 1790 = 2170. The panel at 370 is the one
// about to match: panel 2, 3 or 1 in the three runs, found by the second, first or third stop
// test.
INSTANTIATE_TEST_SUITE_P(Ticks, CarouselOrderTest,
                         testing::Values(OrderCase{"PauseEnd", 0, false, -1, restartTick()},
                                         OrderCase{"StaticLayout", 0, true, 5, staticTick()},
                                         OrderCase{"PlainMove", 0, false, 0, moveTick(kStaticLayout, 3)},
                                         OrderCase{"RotationBySecondStopTest", 0, false, kTicksPerRun - 1,
                                                   rotationTick({-1430, 370, 2170}, 2, kPause2)},
                                         OrderCase{"RotationByFirstStopTest", 1, false, kTicksPerRun - 1,
                                                   rotationTick({2170, -1430, 370}, 1, kPause3)},
                                         OrderCase{"RotationByThirdStopTest", 2, false, kTicksPerRun - 1,
                                                   rotationTick({370, 2170, -1430}, 3, kStaticLayout)}),
                         [](const auto &info) { return std::string(info.param.name); });

// A failing access, or a subtraction that raises the invalid-operation flag, ends the program in
// the middle of a tick.
enum class TickKind { PauseEnd, StaticLayout, Move, Rotation };

struct FailureCase
{
    const char *name;
    TickKind tick;
    // The access of the tick's sequence that fails, or, for a poisoned panel, the one that would
    // come next: the write that the float error raise prevents.
    std::size_t failingAccess;
    // 0 means that the access itself is made to fail; 1 to 3 name the panel whose top is replaced
    // by a signaling NaN.
    int poisonedLine = 0;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class CarouselFailureTest : public CarouselTest, public testing::WithParamInterface<FailureCase>
{
protected:
    // Brings the carousel to the tick of the given kind; gives that tick's sequence of accesses.
    Log prepare(TickKind tick)
    {
        // The fixture starts in a pause, so PauseEnd needs no steps. StaticLayout scrolls five
        // ticks first, so that its writes change the tops and a write that was left out can be
        // noticed.
        switch (tick) {
        case TickKind::PauseEnd:
            return restartTick();
        case TickKind::StaticLayout:
            endPause();
            scrollTicks(5);
            setOuterHeight(kTallHeight);
            return staticTick();
        case TickKind::Move:
            endPause();
            return moveTick(kStaticLayout, 3);
        case TickKind::Rotation:
            endPause();
            scrollTicks(kTicksPerRun - 1);
            return rotationTick({-1430, 370, 2170}, 2, kPause2);
        }
        return {};
    }
};

// The state that the writes of `done` leave, starting from `state`.
CarouselState applyWrites(CarouselState state, const Log &done)
{
    // Reads leave no trace in the state. The last character of a panel's name gives its index, so
    // "ImageKPI3" becomes '3' - '1' = 2. Any write other than a top is a timer's Enabled, where
    // nonzero means on.
    for (const AccessRecord &access : done) {
        if (access.access != Access::Set)
            continue;
        if (access.property == Property::Top)
            state.topBits[access.object.back() - '1'] = std::bit_cast<std::uint32_t>(float(access.value));
        else if (access.object == "TimerScroll")
            state.scrollOn = access.value != 0;
        else
            state.restartOn = access.value != 0;
    }
    return state;
}

TEST_P(CarouselFailureTest, WritesBeforeTheFailureStayAndTheProgramEnds)
{
    const FailureCase &failure = GetParam();
    const Log full = prepare(failure.tick);
    ASSERT_LT(failure.failingAccess, full.size());
    if (failure.poisonedLine) {
        // Arithmetic on a signaling NaN raises the invalid-operation flag, while a quiet one would
        // pass through the subtraction unnoticed. It is written after prepare(), so the ticks that
        // lead up to this one are not disturbed.
        ASSERT_EQ(panel(failure.poisonedLine).setTop(std::numeric_limits<float>::signaling_NaN()),
                  forms::kStatusOk);
    } else {
        const AccessRecord &failing = full[failure.failingAccess];
        // The same access can come twice in a tick, so the fault needs its ordinal.
        // SecondStopTestRead is index 8, a read of ImageKPI2; index 3 was the first such read, so
        // the fault is set on the second.
        int occurrence = 0;
        for (std::size_t i = 0; i <= failure.failingAccess; ++i) {
            const AccessRecord &access = full[i];
            occurrence += access.object == failing.object && access.property == failing.property &&
                          access.access == failing.access;
        }
        faults.failOn(failing.object, failing.property, failing.access, occurrence);
    }
    const Log done(full.begin(), full.begin() + std::ptrdiff_t(failure.failingAccess));
    Log expectedLog = done;
    // A failed access is still logged, marked as failed. With a poisoned panel the subtraction
    // fails before its write is tried, so the log simply ends with the read.
    if (!failure.poisonedLine) {
        expectedLog.push_back(full[failure.failingAccess]);
        expectedLog.back().failed = true;
    }
    // Taken after the poisoning, so the expected state includes the NaN's bits, and before the
    // tick, so `done` is applied to the tops that the tick starts from.
    const CarouselState expectedState = applyWrites(state(), done);
    faults.clearLog();

    ASSERT_TRUE(nextTick());
    EXPECT_EQ(faults.log(), expectedLog);
    EXPECT_EQ(state(), expectedState);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.titles.front(), "Korvanta");
    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    EXPECT_NE(runtime.exec(), 0);
    // The error also has to let go of the objects: no reference to the window, the panels or the
    // timers may be left.
    EXPECT_EQ(window().references(), 0);
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(panel(line).references(), 0) << panelName(line);
    EXPECT_EQ(timerScroll().references(), 0);
    EXPECT_EQ(timerScrollRestart().references(), 0);

    // No handler runs after the error, whichever timer is still on.
    nextTick();
    // These deliveries name the timers directly, so they try both handlers even when nextTick()
    // has nothing to deliver.
    runtime.deliverTick(timerScroll());
    runtime.deliverTick(timerScrollRestart());
    EXPECT_EQ(faults.log(), expectedLog);
    EXPECT_EQ(state(), expectedState);
    EXPECT_EQ(errorBox.messages.size(), 1u);
}

// The numbers index the tick's sequence. In a move, 0 is the height, 1 to 6 are the read and write
// of each panel in turn, and 7 to 9 are the stop tests. A rotation needs two stop tests, so its
// new tops start at 9 and its timer writes are 12 and 13. The subtraction cases carry the index of
// the write that they prevent.
INSTANTIATE_TEST_SUITE_P(Steps, CarouselFailureTest,
                         testing::Values(FailureCase{"PauseEndFirstWrite", TickKind::PauseEnd, 0},
                                         FailureCase{"PauseEndSecondWrite", TickKind::PauseEnd, 1},
                                         FailureCase{"HeightInATallWindow", TickKind::StaticLayout, 0},
                                         FailureCase{"StaticLayoutFirstWrite", TickKind::StaticLayout, 1},
                                         FailureCase{"StaticLayoutSecondWrite", TickKind::StaticLayout, 2},
                                         FailureCase{"StaticLayoutThirdWrite", TickKind::StaticLayout, 3},
                                         FailureCase{"Height", TickKind::Move, 0},
                                         FailureCase{"MoveReadOfPanel1", TickKind::Move, 1},
                                         FailureCase{"MoveSubtractionOfPanel1", TickKind::Move, 2, 1},
                                         FailureCase{"MoveWriteOfPanel1", TickKind::Move, 2},
                                         FailureCase{"MoveReadOfPanel2", TickKind::Move, 3},
                                         FailureCase{"MoveSubtractionOfPanel2", TickKind::Move, 4, 2},
                                         FailureCase{"MoveWriteOfPanel2", TickKind::Move, 4},
                                         FailureCase{"MoveReadOfPanel3", TickKind::Move, 5},
                                         FailureCase{"MoveSubtractionOfPanel3", TickKind::Move, 6, 3},
                                         FailureCase{"MoveWriteOfPanel3", TickKind::Move, 6},
                                         FailureCase{"FirstStopTestRead", TickKind::Move, 7},
                                         FailureCase{"SecondStopTestRead", TickKind::Move, 8},
                                         FailureCase{"ThirdStopTestRead", TickKind::Move, 9},
                                         FailureCase{"RotationFirstWrite", TickKind::Rotation, 9},
                                         FailureCase{"RotationSecondWrite", TickKind::Rotation, 10},
                                         FailureCase{"RotationThirdWrite", TickKind::Rotation, 11},
                                         FailureCase{"RotationTimerScrollOff", TickKind::Rotation, 12},
                                         FailureCase{"RotationTimerScrollRestartOn", TickKind::Rotation, 13}),
                         [](const auto &info) { return std::string(info.param.name); });

// A failed second write of either handover leaves both timers off: no tick of either comes again.
struct HandoverCase
{
    // The timer whose switching on is made to fail; it also gives the test its name.
    const char *timerSwitchedOn;
    int scrollTicksBefore; // -1: the handover that ends the pause
};

// Test names and failure messages show the case by its name.
void PrintTo(const HandoverCase &c, std::ostream *out)
{
    *out << c.timerSwitchedOn;
}

class CarouselHandoverTest : public CarouselTest, public testing::WithParamInterface<HandoverCase>
{
};

TEST_P(CarouselHandoverTest, FailedSecondWriteLeavesBothTimersOff)
{
    if (GetParam().scrollTicksBefore >= 0) {
        endPause();
        scrollTicks(GetParam().scrollTicksBefore);
    }
    const Tops before = tops();
    // In both handovers the write to this timer is the second one, so the other timer is already
    // off when it fails.
    faults.failOn(GetParam().timerSwitchedOn, Property::Enabled, Access::Set);
    ASSERT_TRUE(nextTick());
    EXPECT_FALSE(scrollOn());
    EXPECT_FALSE(restartOn());
    // With both timers off there is nothing left to fire.
    EXPECT_FALSE(nextTick());
    EXPECT_EQ(errorBox.messages.size(), 1u);
    EXPECT_NE(runtime.exitCode(), 0);
    // The panels stand still, each in a slot.
    const Tops after = tops();
    // Even scroll ticks delivered by hand must not move the panels once the program has ended.
    scrollTicks(10);
    EXPECT_EQ(tops(), after);
    // A rotation writes its tops before it touches the timers, so the failure leaves kPause2
    // complete. The handover that ends a pause writes no top, so there the panels stay where they
    // were.
    EXPECT_EQ(after, GetParam().scrollTicksBefore >= 0 ? kPause2 : before);
}

INSTANTIATE_TEST_SUITE_P(Handovers, CarouselHandoverTest,
                         testing::Values(HandoverCase{"TimerScroll", -1},
                                         HandoverCase{"TimerScrollRestart", kTicksPerRun - 1}),
                         [](const auto &info) { return std::string(info.param.timerSwitchedOn) + "On"; });

} // namespace
