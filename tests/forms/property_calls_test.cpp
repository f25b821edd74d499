// Property calls: Top read back bit for bit, float flags cleared, faults injected exactly.
#include "korvanta_fixture.h"

#include "forms/checked.h"
#include "forms/colour.h"

#include <bit>
#include <cfenv>
#include <cstdint>
#include <functional>

namespace {

using forms::Access;
using forms::Property;
using testsupport::KorvantaFixture;

class PropertyCallsTest : public KorvantaFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(open()); }

    std::uint32_t topBits(const forms::ImageControl &image) const
    {
        float value = 0;
        EXPECT_EQ(image.top(&value), forms::kStatusOk);
        return std::bit_cast<std::uint32_t>(value);
    }
};

// Every float pattern, signalling NaNs and their payloads included, comes back as written.
TEST_F(PropertyCallsTest, TopReadsBackTheFloatLastWrittenBitForBit)
{
    const std::uint32_t patterns[] = {
        0x00000000u, // 0
        0x80000000u, // -0
        0x00000001u, // smallest subnormal
        0x807FFFFFu, // largest negative subnormal
        0x43B40000u, // 360
        0x43B3FFFFu, // just below 360
        0x7F7FFFFFu, // largest finite
        0xFF7FFFFFu, // most negative finite
        0x7F800000u, // +infinity
        0xFF800000u, // -infinity
        0x7FC00000u, // quiet NaN
        0xFFC12345u, // negative quiet NaN with a payload
        0x7FA00000u, // signalling NaN
        0xFF800001u, // negative signalling NaN, smallest payload
    };
    forms::ImageControl &image = panel(1);
    for (const std::uint32_t bits : patterns) {
        ASSERT_EQ(image.setTop(std::bit_cast<float>(bits)), forms::kStatusOk);
        EXPECT_EQ(topBits(image), bits) << std::hex << bits;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(image.box().top), bits) << std::hex << bits;

        // The handlers' checked handle goes through the same calls.
        forms::CheckedImage checked(image);
        checked.setTop(std::bit_cast<float>(bits));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(checked.top()), bits) << std::hex << bits;
    }
    EXPECT_EQ(panel(1).references(), 0);
}

struct NamedCall
{
    const char *name;
    std::function<forms::Status(dashboard::Korvanta &)> call;
};

std::vector<NamedCall> everyPropertyCall()
{
    float value = 0;
    auto image = [](dashboard::Korvanta &window) { return window.find<forms::ImageControl>("ImageKPI1"); };
    return {
        {"BackColor set", [](auto &window) { return window.setBackColor(forms::rgb(220, 220, 220)); }},
        {"Height get", [value](auto &window) mutable { return window.height(&value); }},
        {"Height set", [](auto &window) { return window.setHeight(3000); }},
        {"Width get", [value](auto &window) mutable { return window.width(&value); }},
        {"Width set", [](auto &window) { return window.setWidth(15000); }},
        {"Top get", [value, image](auto &window) mutable { return image(window)->top(&value); }},
        {"Top set", [image](auto &window) { return image(window)->setTop(350); }},
        {"Enabled set",
         [](auto &window) {
             return window.template find<forms::Timer>("TimerScrollRestart")->setEnabled(forms::Bool::True);
         }},
    };
}

// Only the handler's own subtraction may count in its float error test: a flag left over from
// anything before a property call is gone after it, whether the call succeeds or fails.
TEST_F(PropertyCallsTest, EveryPropertyCallClearsTheFloatFlags)
{
    constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    for (const NamedCall &c : everyPropertyCall()) {
        std::feraiseexcept(kErrorFlags);
        ASSERT_EQ(std::fetestexcept(kErrorFlags), kErrorFlags);
        EXPECT_EQ(c.call(window()), forms::kStatusOk) << c.name;
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << c.name;
    }

    faults.failOn("ImageKPI1", Property::Top, Access::Get);
    std::feraiseexcept(kErrorFlags);
    float value = 0;
    EXPECT_TRUE(forms::failed(panel(1).top(&value)));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    // A stale flag therefore no longer turns a sound subtraction into a float error.
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_EQ(panel(2).top(&value), forms::kStatusOk);
    EXPECT_EQ(forms::subtractChecked(value, 10.0f), 2150.0f);
}

struct SubtractionCase
{
    std::uint32_t minuend;
    float subtrahend;
    bool floatError;
};

TEST(SubtractCheckedTest, RaisesOnInvalidOperationAndOverflowOnly)
{
    const SubtractionCase cases[] = {
        {0x43B40000u, 10, false}, // 360 - 10
        {0xC3B40000u, 10, false}, // -360 - 10
        {0x7F7FFFFFu, 10, false}, // largest finite: inexact, not overflow
        {0x7F800000u, 10, false}, // infinity stays infinity without a flag
        {0x7FC00000u, 10, false}, // a quiet NaN passes through quietly
        {0x7FA00000u, 10, true},  // a signalling NaN is an invalid operation
        {0x7F7FFFFFu, -3.0e38f, true},
    };
    for (const SubtractionCase &c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        const float minuend = std::bit_cast<float>(c.minuend);
        bool raised = false;
        try {
            (void)forms::subtractChecked(minuend, c.subtrahend);
        } catch (const forms::RunTimeError &error) {
            raised = true;
            EXPECT_TRUE(error.isFloatError());
        }
        EXPECT_EQ(raised, c.floatError) << std::hex << c.minuend << " - " << c.subtrahend;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    // Infinity minus infinity is invalid as well.
    EXPECT_THROW(
        (void)forms::subtractChecked(std::bit_cast<float>(0x7F800000u), std::bit_cast<float>(0x7F800000u)),
        forms::RunTimeError);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The chosen occurrence fails with the chosen status, counted from the call to failOn; accesses
// of other objects, properties or access kinds do not count, and a failed set writes nothing.
TEST_F(PropertyCallsTest, FaultInjectorFailsExactlyTheChosenOccurrence)
{
    for (const int occurrence : {1, 2, 3, 5}) {
        faults.clearLog();
        float value = 0;
        (void)panel(1).top(&value); // before failOn: not counted
        const forms::Status chosen = -100 - occurrence;
        faults.failOn("ImageKPI1", Property::Top, Access::Set, occurrence, chosen);
        for (int call = 1; call <= 6; ++call) {
            EXPECT_EQ(panel(2).setTop(2160), forms::kStatusOk);
            EXPECT_EQ(panel(1).top(&value), forms::kStatusOk);
            const float before = top(1);
            const forms::Status status = panel(1).setTop(float(1000 + call));
            if (call == occurrence) {
                EXPECT_EQ(status, chosen) << "occurrence " << occurrence;
                EXPECT_EQ(top(1), before) << "a failed set writes nothing";
            } else {
                EXPECT_EQ(status, forms::kStatusOk) << "occurrence " << occurrence << ", call " << call;
                EXPECT_EQ(top(1), float(1000 + call));
            }
        }
        int failedRecords = 0;
        for (const forms::AccessRecord &record : faults.log()) {
            if (record.failed) {
                ++failedRecords;
                EXPECT_EQ(record, (forms::AccessRecord{"ImageKPI1", Property::Top, Access::Set,
                                                       1000.0 + occurrence, true}));
            }
        }
        EXPECT_EQ(failedRecords, 1) << "occurrence " << occurrence;
        EXPECT_FALSE(runtime.ended()) << "a failing status outside a handler raises nothing";
    }
}

} // namespace
