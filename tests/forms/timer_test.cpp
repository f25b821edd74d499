// Timer: the 10 ms floor, and Enabled starting and stopping the ticks that reach the handler.
#include "korvanta_fixture.h"

#include "forms/form.h"

namespace forms {

// Test names show the tick source by its name.
void PrintTo(TimerSource source, std::ostream *out)
{
    *out << (source == TimerSource::Manual ? "Manual" : "EventLoop");
}

} // namespace forms

namespace {

using testsupport::RecordingErrorBox;

// One bare window on the real runtime, to hold timers made directly from a layout row.
class TimerTest : public testing::TestWithParam<forms::TimerSource>
{
protected:
    // The hook can be attached here because members are initialised before the constructor body
    // runs, so both the injector and the runtime already exist.
    TimerTest() { runtime.setPropertyHook(&faults); }

    // Each timer made here counts into the same ticksHandled through the captured fixture pointer,
    // so a timer must not outlive the fixture; the tests keep theirs in locals, which go first.
    std::unique_ptr<forms::Timer> makeTimer(int interval, bool enabled)
    {
        const forms::ControlSpec spec{
            .name = "Timer1", .kind = forms::ControlKind::Timer, .interval = interval, .enabled = enabled};
        auto timer = std::make_unique<forms::Timer>(form, form, spec);
        timer->setHandler([this](forms::Form &) { ++ticksHandled; });
        return timer;
    }

    // Declaration order matters from here on: the runtime is built from the project, error box and
    // injector, and the form from the runtime. Destruction runs in reverse, so nothing loses what
    // it was built on.
    const forms::Project project{.title = "Korvanta"};
    RecordingErrorBox errorBox;
    forms::FaultInjector faults;
    forms::Runtime runtime{project, errorBox, GetParam()};
    forms::Form form{runtime, "Form1"};
    int ticksHandled = 0;
};

TEST_P(TimerTest, RunsNoFasterThanEveryTenMilliseconds)
{
    // The pairs straddle the floor: 9 is raised to 10, 10 stays, and 11 passes through unchanged,
    // as does 65535.
    const std::pair<int, int> intervalToEffective[] = {{1, 10},  {2, 10},  {9, 10},      {10, 10},
                                                       {11, 11}, {55, 55}, {5000, 5000}, {65535, 65535}};
    for (const auto &[interval, effective] : intervalToEffective) {
        const auto timer = makeTimer(interval, true);
        EXPECT_EQ(timer->interval(), interval) << "Interval reads as set";
        EXPECT_EQ(timer->effectiveInterval(), effective) << "Interval " << interval;
    }
}

TEST_P(TimerTest, EnabledStartsAndStopsTheTicks)
{
    // Ticks are delivered by hand rather than waited for, so the expected counts are exact and the
    // same for both tick sources.
    const auto timer = makeTimer(1, false);
    runtime.deliverTick(*timer);
    EXPECT_EQ(ticksHandled, 0) << "a timer made off does not tick";

    EXPECT_EQ(timer->setEnabled(forms::Bool::True), forms::kStatusOk);
    EXPECT_TRUE(timer->isEnabled());
    runtime.deliverTick(*timer);
    runtime.deliverTick(*timer);
    EXPECT_EQ(ticksHandled, 2);

    // True on a running timer leaves it running.
    EXPECT_EQ(timer->setEnabled(forms::Bool::True), forms::kStatusOk);
    EXPECT_TRUE(timer->isEnabled());

    EXPECT_EQ(timer->setEnabled(forms::Bool::False), forms::kStatusOk);
    EXPECT_FALSE(timer->isEnabled());
    runtime.deliverTick(*timer);
    EXPECT_EQ(ticksHandled, 2) << "a stopped timer's tick reaches no handler";

    EXPECT_EQ(timer->setEnabled(forms::Bool::True), forms::kStatusOk);
    // The count goes on from 2, since neither stopping nor restarting the timer resets it.
    runtime.deliverTick(*timer);
    EXPECT_EQ(ticksHandled, 3) << "a stopped timer starts again";
}

TEST_P(TimerTest, FailedEnabledSetLeavesTheTimerAsItWas)
{
    const auto running = makeTimer(1, true);
    // The fault is matched by the name that makeTimer puts in the spec.
    faults.failOn("Timer1", forms::Property::Enabled, forms::Access::Set);
    EXPECT_TRUE(forms::failed(running->setEnabled(forms::Bool::False)));
    EXPECT_TRUE(running->isEnabled());
    // A delivered tick shows that the timer still works, beyond what isEnabled reports.
    runtime.deliverTick(*running);
    EXPECT_EQ(ticksHandled, 1);
}

INSTANTIATE_TEST_SUITE_P(EachTickSource, TimerTest,
                         testing::Values(forms::TimerSource::Manual, forms::TimerSource::EventLoop),
                         [](const auto &info) {
                             return info.param == forms::TimerSource::Manual ? "Manual" : "EventLoop";
                         });

} // namespace
