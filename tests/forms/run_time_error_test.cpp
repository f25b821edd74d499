// Run-time errors in handlers: one error box, the program ends, references released, nothing after.
#include "korvanta_fixture.h"

#include <QCoreApplication>
#include <QWidget>
#include <bit>
#include <cstdint>
#include <ostream>

namespace {

using forms::Access;
using forms::Property;
using testsupport::KorvantaFixture;

// The fault injector that also notes, at each failing access, the references held right then.
class WatchingInjector : public forms::FaultInjector
{
public:
    forms::Status onAccess(const forms::Object &object, Property property, Access access,
                           double value) override
    {
        const forms::Status status = FaultInjector::onAccess(object, property, access, value);
        if (forms::failed(status)) {
            referencesOfObject = object.references();
            referencesOfWindow = window ? window->references() : -1;
        }
        return status;
    }
    const forms::Object *window = nullptr;
    int referencesOfObject = -1;
    int referencesOfWindow = -1;
};

class RunTimeErrorTest : public KorvantaFixture
{
protected:
    RunTimeErrorTest() { runtime.setPropertyHook(&watcher); }

    void SetUp() override
    {
        ASSERT_TRUE(open());
        watcher.window = &window();
        ASSERT_TRUE(nextTick()); // the restart pause ends: the scroll timer is on
        ASSERT_TRUE(timerScroll().isEnabled());
    }

    void expectEveryReferenceReleased() const
    {
        EXPECT_EQ(window().references(), 0);
        for (const auto &control : window().controls())
            EXPECT_EQ(control->references(), 0) << control->name();
    }

    // Delivers ticks of both timers and returns whether anything at all was accessed.
    bool anythingRunsAfterwards()
    {
        const auto accessesBefore = watcher.log().size();
        const float tops[] = {top(1), top(2), top(3)};
        runtime.deliverTick(timerScroll());
        runtime.deliverTick(timerScrollRestart());
        QCoreApplication::processEvents();
        (void)window().setHeight(20000); // a Resize would run Form_Resize
        bool moved = false;
        for (int line = 1; line <= 3; ++line)
            moved = moved ||
                    std::bit_cast<std::uint32_t>(tops[line - 1]) != std::bit_cast<std::uint32_t>(top(line));
        // The Height set of this function is the one access expected.
        return moved || watcher.log().size() != accessesBefore + 1;
    }

    WatchingInjector watcher;
};

struct HandlerFault
{
    const char *object;
    Property property;
    Access access;
    int occurrence;
    forms::Status status;
    const char *kind;
    const char *accessWord;
    float expectedTop1; // what the writes before the error leave behind
};

// Test names and failure messages show the case by its name.
void PrintTo(const HandlerFault &c, std::ostream *out)
{
    *out << c.object;
}

class ScrollTickFaultTest : public RunTimeErrorTest, public testing::WithParamInterface<HandlerFault>
{
};

TEST_P(ScrollTickFaultTest, EndsTheProgramWithOneErrorBoxAndReleasesEveryReference)
{
    const HandlerFault &c = GetParam();
    watcher.failOn(c.object, c.property, c.access, c.occurrence, c.status);
    runtime.deliverTick(timerScroll());

    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    EXPECT_EQ(runtime.exec(), runtime.exitCode());
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.titles.front(), "Korvanta");
    const std::string &message = errorBox.messages.front();
    for (const std::string &part : {std::to_string(c.status), std::string(c.object), std::string(c.kind),
                                    std::string(forms::propertyName(c.property)), std::string(c.accessWord)})
        EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;

    EXPECT_GE(watcher.referencesOfObject, 1) << "the handler holds the object it accesses";
    EXPECT_GE(watcher.referencesOfWindow, 1) << "the handler holds its window while it runs";
    expectEveryReferenceReleased();
    EXPECT_EQ(top(1), c.expectedTop1) << "writes made before the error stay";
    EXPECT_FALSE(anythingRunsAfterwards());
    EXPECT_EQ(errorBox.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EachAccessOfTheTick, ScrollTickFaultTest,
    testing::Values(
        HandlerFault{"Korvanta", Property::Height, Access::Get, 1, -7, "Form", "reading", 360},
        HandlerFault{"ImageKPI1", Property::Top, Access::Get, 1, -2147418113, "Image", "reading", 360},
        HandlerFault{"ImageKPI2", Property::Top, Access::Set, 1, -1, "Image", "setting", 350},
        HandlerFault{"ImageKPI3", Property::Top, Access::Get, 2, -9999, "Image", "reading", 350}));

// The error that ends the rotation: the timer reference that the handler holds is released too.
TEST_F(RunTimeErrorTest, ErrorInTheRotationReleasesTheTimerReference)
{
    watcher.failOn("TimerScroll", Property::Enabled, Access::Set, 1, -3);
    int ticks = 0;
    while (!runtime.ended() && ticks < 1000) {
        runtime.deliverTick(timerScroll());
        ++ticks;
    }
    EXPECT_EQ(ticks, 180);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_NE(errorBox.messages.front().find("TimerScroll"), std::string::npos);
    EXPECT_NE(errorBox.messages.front().find("Enabled"), std::string::npos);
    EXPECT_GE(watcher.referencesOfObject, 1);
    expectEveryReferenceReleased();
    // Line 2 reached the top slot; the rotation's writes came before the failing switch and stay.
    EXPECT_EQ(top(1), 3960.0f);
    EXPECT_EQ(top(2), 360.0f);
    EXPECT_EQ(top(3), 2160.0f);
    EXPECT_FALSE(anythingRunsAfterwards());
}

TEST_F(RunTimeErrorTest, FloatErrorInASubtractionEndsTheProgramWithoutWritingTheTop)
{
    const std::uint32_t signallingNaN = 0x7FA00000u;
    ASSERT_EQ(panel(2).setTop(std::bit_cast<float>(signallingNaN)), forms::kStatusOk);
    runtime.deliverTick(timerScroll());
    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_EQ(errorBox.titles.front(), "Korvanta");
    EXPECT_EQ(top(1), 350.0f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(top(2)), signallingNaN);
    EXPECT_EQ(top(3), 3960.0f);
    expectEveryReferenceReleased();
    EXPECT_FALSE(anythingRunsAfterwards());
}

// A height set inside Form_Resize raises Resize again before the set returns; when that nested run
// fails, the outer run goes no further either, and only one error box shows.
TEST_F(RunTimeErrorTest, ErrorInANestedResizeEndsTheOuterRunToo)
{
    QCoreApplication::processEvents(); // the first exposure and its Resize
    ASSERT_FALSE(runtime.ended());
    watcher.clearLog();
    watcher.failOn("Korvanta", Property::Height, Access::Get, 2, -5);
    // Outer run: Height get (1st) finds 1000, sets the minimum; nested run: Height get (2nd) fails.
    EXPECT_EQ(window().setHeight(1000), forms::kStatusOk);

    EXPECT_TRUE(runtime.ended());
    EXPECT_NE(runtime.exitCode(), 0);
    ASSERT_EQ(errorBox.messages.size(), 1u);
    EXPECT_NE(errorBox.messages.front().find("Height"), std::string::npos);
    const std::vector<forms::AccessRecord> expected = {
        {"Korvanta", Property::Height, Access::Set, 1000, false},
        {"Korvanta", Property::Height, Access::Get, 0, false},
        {"Korvanta", Property::Height, Access::Set, 2610, false},
        {"Korvanta", Property::Height, Access::Get, 0, true},
    };
    EXPECT_EQ(watcher.log(), expected) << "the outer run must not go on to the width";
    EXPECT_EQ(window().outerHeight(), 2610.0f) << "the write before the error stays";
    EXPECT_GE(watcher.referencesOfWindow, 2) << "both runs hold the window";
    expectEveryReferenceReleased();
    EXPECT_FALSE(anythingRunsAfterwards());
}

} // namespace
