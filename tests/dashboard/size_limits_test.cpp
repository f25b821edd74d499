// The minimum outer size: which size accesses each change of the window's size causes, in which
// order and how deeply nested, and where a failing access leaves the window.
#include "korvanta_fixture.h"

#include "forms/form.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace {

using forms::Access;
using forms::Property;
using testsupport::KorvantaFixture;

constexpr float kMinimumHeight = 2610.0f;
constexpr float kMinimumWidth = 14190.0f;

// One access as the expectations spell it: "get Height", "set Width 14190".
std::string describe(const forms::AccessRecord &record)
{
    std::string text = std::string(forms::accessName(record.access)) + " " +
                       std::string(forms::propertyName(record.property));
    if (record.access == Access::Set) {
        // Appended apart: GCC 12 at -O3 warns of an overlap (-Wrestrict) in " " + a temporary.
        text += ' ';
        text += std::to_string(record.value);
    }
    if (record.failed)
        text += " (failed)";
    return text;
}

std::string get(Property property)
{
    return describe({"Korvanta", property, Access::Get, 0, false});
}

std::string set(Property property, double value)
{
    return describe({"Korvanta", property, Access::Set, value, false});
}

std::string failing(const std::string &access)
{
    return access + " (failed)";
}

const std::string getHeight = get(Property::Height);
const std::string getWidth = get(Property::Width);

class SizeLimitsTest : public KorvantaFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        settle();
        ASSERT_EQ(window().outerHeight(), kMinimumHeight);
        ASSERT_EQ(window().outerWidth(), kMinimumWidth);
        faults.clearLog();
    }

    // Lets the window system's own reports of the earlier changes arrive.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The accesses on the window since the log was last cleared.
    std::vector<std::string> accesses() const
    {
        std::vector<std::string> texts;
        for (const forms::AccessRecord &record : faults.log()) {
            EXPECT_EQ(record.object, "Korvanta");
            texts.push_back(describe(record));
        }
        return texts;
    }

public:
    void setHeight(float value) { ASSERT_EQ(window().setHeight(value), forms::kStatusOk); }
    void setWidth(float value) { ASSERT_EQ(window().setWidth(value), forms::kStatusOk); }

    void moveTo(int x, int y) { window().window()->move(x, y); }

    // The window system takes a new outer size in pixels, as when the user drags the frame; its
    // report of the size is queued behind any earlier ones.
    void takeSize(QSize outerPixels)
    {
        QWidget *const widget = window().window();
        const QSize frame = widget->frameGeometry().size() - widget->size();
        widget->windowHandle()->resize(outerPixels - frame);
    }
    // The same, and the report arrives.
    void dragTo(int widthPixels, int heightPixels)
    {
        takeSize(QSize(widthPixels, heightPixels));
        QCoreApplication::processEvents();
    }

protected:
    void expectEndedWithErrorOn(const std::string &property)
    {
        EXPECT_TRUE(runtime.ended());
        EXPECT_NE(runtime.exitCode(), 0);
        ASSERT_EQ(errorBox.messages.size(), 1u);
        EXPECT_EQ(errorBox.titles.front(), "Korvanta");
        EXPECT_NE(errorBox.messages.front().find(property), std::string::npos) << errorBox.messages.front();
        EXPECT_EQ(window().references(), 0);
    }
};

using FirstResizeTest = KorvantaFixture;

// The window opens at its design client area; in a frame thinner than 120 by 525 twips its outer
// size lies below both limits. The first exposure raises the first Resize, which sets the height
// and, in the run nested in that set, the width, each once.
TEST_F(FirstResizeTest, RaisesBothDimensionsOnceWithTheWidthCorrectionNested)
{
    ASSERT_TRUE(open());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QSize frame = window().window()->frameGeometry().size() - window().window()->size();
    ASSERT_LT(frame.width(), 8);
    ASSERT_LT(frame.height(), 35);
    std::vector<std::string> texts;
    for (const forms::AccessRecord &record : faults.log())
        texts.push_back(describe(record));
    const std::vector<std::string> expected{
        set(Property::BackColor, forms::rgb(220, 220, 220)),
        getHeight,                             // the first run reads a low height
        set(Property::Height, kMinimumHeight), // and raises it; the set runs Resize again:
        getHeight,                             //   the nested run finds 2610
        getWidth,                              //   and a low width,
        set(Property::Width, kMinimumWidth),   //   raises it; its set runs Resize again:
        getHeight,                             //     the second nested run
        getWidth,                              //     finds both limits met
        getWidth,                              // back in the first run: 14190, left alone
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(window().outerHeight(), kMinimumHeight);
    EXPECT_EQ(window().outerWidth(), kMinimumWidth);
    EXPECT_EQ(window().window()->frameGeometry().size(), QSize(946, 174));
    EXPECT_TRUE(errorBox.messages.empty());
}

struct ResizeCase
{
    const char *name;
    std::function<void(SizeLimitsTest &)> before; // brings the window to the case's start; not logged
    std::function<void(SizeLimitsTest &)> change;
    std::vector<std::string> expected;
    float endHeight;
    float endWidth;
};

void PrintTo(const ResizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResizeCasesTest : public SizeLimitsTest, public testing::WithParamInterface<ResizeCase>
{
};

void noPreparation(SizeLimitsTest &) {}

const ResizeCase kResizeCases[] = {
    {"HeightExactlyAtTheLimitIsLeftAlone",
     [](SizeLimitsTest &t) { t.setHeight(3000); },
     [](SizeLimitsTest &t) { t.setHeight(2610); },
     {set(Property::Height, 2610), getHeight, getWidth},
     2610,
     14190},
    {"WidthExactlyAtTheLimitIsLeftAlone",
     [](SizeLimitsTest &t) { t.setWidth(15000); },
     [](SizeLimitsTest &t) { t.setWidth(14190); },
     {set(Property::Width, 14190), getHeight, getWidth},
     2610,
     14190},
    {"HeightOneTwipLowIsRaised",
     noPreparation,
     [](SizeLimitsTest &t) { t.setHeight(2609); },
     {set(Property::Height, 2609), getHeight, set(Property::Height, 2610), getHeight, getWidth, getWidth},
     2610,
     14190},
    {"HeightHalfATwipLowIsRaised",
     noPreparation,
     [](SizeLimitsTest &t) { t.setHeight(2609.5f); },
     {set(Property::Height, 2609.5), getHeight, set(Property::Height, 2610), getHeight, getWidth, getWidth},
     2610,
     14190},
    {"WidthOneTwipLowIsRaised",
     noPreparation,
     [](SizeLimitsTest &t) { t.setWidth(14189); },
     {set(Property::Width, 14189), getHeight, getWidth, set(Property::Width, 14190), getHeight, getWidth},
     2610,
     14190},
    {"WidthAFractionLowIsRaised",
     noPreparation,
     [](SizeLimitsTest &t) { t.setWidth(14189.99f); },
     {set(Property::Width, 14189.99f), getHeight, getWidth, set(Property::Width, 14190), getHeight, getWidth},
     2610,
     14190},
    {"OnlyTheHeightLowInAWideWindowSetsOnlyTheHeight",
     [](SizeLimitsTest &t) { t.setWidth(30000); },
     [](SizeLimitsTest &t) { t.setHeight(1000); },
     {set(Property::Height, 1000), getHeight, set(Property::Height, 2610), getHeight, getWidth, getWidth},
     2610,
     30000},
    {"OnlyTheWidthLowInATallWindowSetsOnlyTheWidth",
     [](SizeLimitsTest &t) { t.setHeight(9000); },
     [](SizeLimitsTest &t) { t.setWidth(15); },
     {set(Property::Width, 15), getHeight, getWidth, set(Property::Width, 14190), getHeight, getWidth},
     9000,
     14190},
    {"AHugeWindowIsLeftAlone",
     noPreparation,
     [](SizeLimitsTest &t) {
         t.setHeight(FLT_MAX);
         t.setWidth(FLT_MAX);
     },
     {set(Property::Height, FLT_MAX), getHeight, getWidth, set(Property::Width, FLT_MAX), getHeight,
      getWidth},
     FLT_MAX,
     FLT_MAX},
    {"BothLowFromTheWindowSystemSetsHeightThenWidthEachOnceNested",
     noPreparation,
     [](SizeLimitsTest &t) { t.dragTo(800, 100); },
     {getHeight, set(Property::Height, 2610), getHeight, getWidth, set(Property::Width, 14190), getHeight,
      getWidth, getWidth},
     2610,
     14190},
    {"AMoveRaisesNoResize", noPreparation, [](SizeLimitsTest &t) { t.moveTo(300, 200); }, {}, 2610, 14190},
    {"AReportAboveBothLimitsSetsNothing",
     noPreparation,
     [](SizeLimitsTest &t) { t.dragTo(1000, 200); },
     {getHeight, getWidth},
     3000,
     15000},
};

TEST_P(ResizeCasesTest, WritesExactlyTheLimitsInOrder)
{
    const ResizeCase &c = GetParam();
    c.before(*this);
    settle();
    faults.clearLog();
    c.change(*this);
    EXPECT_EQ(accesses(), c.expected);
    EXPECT_EQ(window().outerHeight(), c.endHeight);
    EXPECT_EQ(window().outerWidth(), c.endWidth);
    // The window system's later reports of the same change set nothing more.
    faults.clearLog();
    settle();
    for (const std::string &access : accesses())
        EXPECT_EQ(access.rfind("get ", 0), 0u) << access;
    EXPECT_GE(window().outerHeight(), kMinimumHeight);
    EXPECT_GE(window().outerWidth(), kMinimumWidth);
    EXPECT_TRUE(errorBox.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(SizeLimits, ResizeCasesTest, testing::ValuesIn(kResizeCases),
                         [](const testing::TestParamInfo<ResizeCase> &info) { return info.param.name; });

struct FailureCase
{
    const char *name;
    Property property;
    Access access;
    QSize dragTo; // outer pixels
    std::vector<std::string> expected;
    float endHeight;
    float endWidth;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResizeFailureTest : public SizeLimitsTest, public testing::WithParamInterface<FailureCase>
{
};

// Below both limits: 12000 by 1500 twips. Only the width low: 12000 by 3000.
const QSize kBothLow(800, 100);
const QSize kWidthLow(800, 200);

const FailureCase kFailureCases[] = {
    {"ReadingTheHeightChangesNoSize",
     Property::Height,
     Access::Get,
     kBothLow,
     {failing(getHeight)},
     1500,
     12000},
    {"SettingTheHeightChangesNoSize",
     Property::Height,
     Access::Set,
     kBothLow,
     {getHeight, failing(set(Property::Height, 2610))},
     1500,
     12000},
    {"ReadingTheWidthKeepsTheHeightCorrection",
     Property::Width,
     Access::Get,
     kBothLow,
     {getHeight, set(Property::Height, 2610), getHeight, failing(getWidth)},
     2610,
     12000},
    {"ReadingTheWidthWithNoHeightCorrection",
     Property::Width,
     Access::Get,
     kWidthLow,
     {getHeight, failing(getWidth)},
     3000,
     12000},
    {"SettingTheWidthKeepsTheHeightCorrection",
     Property::Width,
     Access::Set,
     kBothLow,
     {getHeight, set(Property::Height, 2610), getHeight, getWidth, failing(set(Property::Width, 14190))},
     2610,
     12000},
    {"SettingTheWidthWithNoHeightCorrection",
     Property::Width,
     Access::Set,
     kWidthLow,
     {getHeight, getWidth, failing(set(Property::Width, 14190))},
     3000,
     12000},
};

// The failing access ends the program at once with the error box; what came before it stays.
TEST_P(ResizeFailureTest, StopsAtTheFailingAccess)
{
    const FailureCase &c = GetParam();
    faults.failOn("Korvanta", c.property, c.access);
    dragTo(c.dragTo.width(), c.dragTo.height());
    EXPECT_EQ(accesses(), c.expected);
    EXPECT_EQ(window().outerHeight(), c.endHeight);
    EXPECT_EQ(window().outerWidth(), c.endWidth);
    expectEndedWithErrorOn(std::string(forms::propertyName(c.property)));
    // No handler runs once the error is raised.
    faults.clearLog();
    dragTo(700, 90);
    settle();
    EXPECT_TRUE(accesses().empty());
    EXPECT_EQ(errorBox.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SizeLimits, ResizeFailureTest, testing::ValuesIn(kFailureCases),
                         [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// A set that changes the stored size but not the window's pixels asks the window system for
// nothing, so no answer is awaited: the window's later return to that size is a change of its own.
TEST_F(SizeLimitsTest, ASetThatKeepsThePixelsAwaitsNoAnswer)
{
    setHeight(2609.5f);
    settle();
    dragTo(1204, 404);
    settle();
    faults.clearLog();
    dragTo(946, 174);
    settle();
    EXPECT_EQ(accesses(), (std::vector<std::string>{getHeight, getWidth}));
    EXPECT_EQ(window().outerHeight(), kMinimumHeight);
    EXPECT_EQ(window().outerWidth(), kMinimumWidth);
    EXPECT_EQ(window().window()->frameGeometry().size(), QSize(946, 174));
}

// Several sizes taken by the window system before it reports the first, as in a fast drag of the
// frame: the correction of a too-small size reaches the window system after the later sizes. The
// window ends at the last size, each dimension held to its limit, and reads back that size.
struct BurstCase
{
    const char *name;
    std::vector<QSize> outerPixels; // in the order taken
    QSize endOuterPixels;
};

void PrintTo(const BurstCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResizeBurstTest : public SizeLimitsTest, public testing::WithParamInterface<BurstCase>
{
};

const BurstCase kBurstCases[] = {
    {"NarrowThenLarge", {{104, 704}, {1304, 504}}, {1304, 504}},
    {"TinyThenLarge", {{14, 14}, {1204, 454}}, {1204, 454}},
    {"LargeThenNarrow", {{1304, 504}, {104, 704}}, {946, 704}},
    {"NarrowThenTiny", {{104, 704}, {14, 14}}, {946, 174}},
    {"TinyNarrowLarge", {{14, 14}, {104, 704}, {1304, 504}}, {1304, 504}},
    {"LargeTinyLow", {{1304, 504}, {14, 14}, {1104, 64}}, {1104, 174}},
};

TEST_P(ResizeBurstTest, EndsAtTheLastSizeHeldToTheLimits)
{
    dragTo(1204, 404);
    settle();
    for (const QSize &size : GetParam().outerPixels)
        takeSize(size);
    settle();
    const QSize end = GetParam().endOuterPixels;
    EXPECT_EQ(window().window()->frameGeometry().size(), end);
    EXPECT_EQ(window().outerWidth(), float(end.width() * 15));
    EXPECT_EQ(window().outerHeight(), float(end.height() * 15));
    // The window has come to rest: the answers to its requests raise no Resize.
    faults.clearLog();
    settle();
    EXPECT_TRUE(accesses().empty());
    EXPECT_TRUE(errorBox.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(SizeLimits, ResizeBurstTest, testing::ValuesIn(kBurstCases),
                         [](const testing::TestParamInfo<BurstCase> &info) { return info.param.name; });

// Whatever the window state, the outer size that the window system reports is held to the limits
// and the corrections come to an end.
class WindowStateTest : public SizeLimitsTest, public testing::WithParamInterface<Qt::WindowState>
{
};

TEST_P(WindowStateTest, EndsAtOrAboveBothLimitsWithoutEndlessCorrections)
{
    window().window()->setWindowState(GetParam());
    settle();
    faults.clearLog();
    settle();
    EXPECT_TRUE(accesses().empty()) << "corrections go on in this state";
    EXPECT_GE(window().outerHeight(), kMinimumHeight);
    EXPECT_GE(window().outerWidth(), kMinimumWidth);
    window().window()->setWindowState(Qt::WindowNoState);
    settle();
    faults.clearLog();
    settle();
    EXPECT_TRUE(accesses().empty()) << "corrections go on after the restore";
    EXPECT_GE(window().outerHeight(), kMinimumHeight);
    EXPECT_GE(window().outerWidth(), kMinimumWidth);
    EXPECT_GE(window().window()->frameGeometry().width(), 946);
    EXPECT_GE(window().window()->frameGeometry().height(), 174);
    EXPECT_TRUE(errorBox.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(SizeLimits, WindowStateTest,
                         testing::Values(Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen));

} // namespace
