// The menu strip's toolbar: its settings, its binding to the image list by name, how the strip
// shows its four captions, and that clicks and access letters change nothing of the window.
#include "korvanta_fixture.h"

#include "comctl/image_list.h"
#include "comctl/toolbar.h"
#include "forms/colour.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/picture_box.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <array>
#include <vector>

namespace {

using testsupport::KorvantaFixture;

// The strip in window pixels: 6135 by 350 twips at the window's top left.
const QRect kStrip(0, 0, 409, 23);
// The toolbar's visible rows: it stands 250 twips above the strip and 540 high.
constexpr int kToolbarLeft = 8;
constexpr int kToolbarLastVisibleRow = 18;
constexpr int kButtonWidth = 51;
const char *const kCaptions[] = {"File", "View", "Options", "Help"};

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 160 && qGreen(pixel) < 160 && qBlue(pixel) < 160;
}

// The dark pixels of one caption: its columns and rows on the window.
struct Cluster
{
    int left = 0;
    int right = 0; // inclusive
    int top = 0;
    int bottom = 0; // inclusive
    int width() const { return right - left + 1; }
};

// Runs of columns with dark pixels in the strip, split where at least four columns hold none.
std::vector<Cluster> captionClusters(const QImage &image)
{
    std::vector<Cluster> clusters;
    int lastDark = -100;
    for (int x = kStrip.left(); x <= kStrip.right(); ++x) {
        for (int y = kStrip.top(); y <= kStrip.bottom(); ++y) {
            if (!isDark(image.pixel(x, y)))
                continue;
            if (x - lastDark > 4)
                clusters.push_back({x, x, y, y});
            Cluster &c = clusters.back();
            c.right = x;
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
            lastDark = x;
        }
    }
    return clusters;
}

class ToolbarTest : public KorvantaFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open());
        QCoreApplication::processEvents();
        toolbar = window().find<comctl::Toolbar>("Toolbar1");
        ASSERT_NE(toolbar, nullptr);
    }

    comctl::Toolbar *toolbar = nullptr;
};

TEST_F(ToolbarTest, ButtonSizesConvertFromHundredthsOfAMillimetreToTwipsAndPixels)
{
    EXPECT_EQ(toolbar->settings().buttonWidth, 1349);
    EXPECT_EQ(toolbar->settings().buttonHeight, 953);
    EXPECT_EQ(comctl::twipsFromHundredthsOfMillimetre(1349), 765);
    EXPECT_EQ(comctl::twipsFromHundredthsOfMillimetre(953), 540);
    EXPECT_EQ(comctl::twipsFromHundredthsOfMillimetre(2540), 1440);
    EXPECT_EQ(toolbar->buttonWidthPixels(), 51);
    EXPECT_EQ(toolbar->buttonHeightPixels(), 36);
    // One row: the buttons are as high as the control itself.
    EXPECT_EQ(toolbar->buttonHeightPixels(), toolbar->widget()->height());
    for (int index = 1; index <= 4; ++index)
        EXPECT_EQ(toolbar->buttonRect(index), QRect((index - 1) * 51, 0, 51, 36)) << index;
}

TEST_F(ToolbarTest, HoldsFourEnabledVisibleButtonsInIndexOrder)
{
    const std::vector<comctl::ToolbarButton> &buttons = toolbar->settings().buttons;
    ASSERT_EQ(buttons.size(), 4u);
    const char *const captions[] = {"&File", "&View", "&Options", "&Help"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].caption, captions[i]);
        EXPECT_TRUE(buttons[i].enabled);
        EXPECT_TRUE(buttons[i].visible);
    }
    EXPECT_TRUE(toolbar->widget()->toolTip().isEmpty());
    EXPECT_EQ(toolbar->widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(ToolbarTest, StandsInTheStripAboveItsTopEdge)
{
    const auto *strip = window().find<forms::PictureBox>("Picture2");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(&toolbar->container(), static_cast<const forms::Container *>(strip));
    EXPECT_EQ(toolbar->widget()->parentWidget(), strip->surface());
    EXPECT_EQ(toolbar->widget()->geometry(), QRect(8, -17, 313, 36));
    EXPECT_EQ(toolbar->tabIndex(), 2);
}

// The image list is created after the toolbar; the name finds it on the window when asked.
TEST_F(ToolbarTest, FindsItsImageListByNameAlthoughItIsCreatedLater)
{
    EXPECT_EQ(toolbar->settings().imageList, "ImageList2");
    const auto &controls = window().controls();
    const auto position = [&](const char *name) {
        return std::find_if(controls.begin(), controls.end(),
                            [&](const auto &c) { return c->name() == name; });
    };
    EXPECT_LT(position("Toolbar1"), position("ImageList2"));
    EXPECT_EQ(toolbar->imageList(), window().find<comctl::ImageList>("ImageList2"));
    EXPECT_NE(toolbar->imageList(), nullptr);
}

TEST_F(ToolbarTest, HasAnEmptyEntryForEachOfItsTwentyFourEvents)
{
    const comctl::ToolbarEventTable &events = toolbar->settings().events;
    EXPECT_EQ(events.size(), 24u);
    for (const forms::Handler &handler : events)
        EXPECT_FALSE(handler);
}

TEST(ToolbarDescription, NamesItsComponentAndTwoStandardProperties)
{
    const comctl::ComponentDescription &description = comctl::Toolbar::description();
    EXPECT_EQ(description.file, "MSCOMCTL.OCX");
    EXPECT_EQ(description.progId, "MSComctlLib.Toolbar");
    EXPECT_EQ(description.className, "Toolbar");
    const std::vector<comctl::ComponentProperty> expected{
        {"Enabled", comctl::PropertyType::Boolean, -514},
        {"BorderStyle", comctl::PropertyType::Enumeration, -504},
    };
    EXPECT_EQ(description.properties, expected);
}

// The strip reads as a row of four whole captions, one in each button, from 120 twips.
TEST_F(ToolbarTest, StripShowsFourWholeCaptionsInOneRowInIndexOrder)
{
    const QImage image = grabWindow();
    const std::vector<Cluster> clusters = captionClusters(image);
    ASSERT_EQ(clusters.size(), 4u);
    const QFontMetrics metrics(toolbar->captionFont());
    for (int i = 0; i < 4; ++i) {
        const Cluster &c = clusters[std::size_t(i)];
        const int cellLeft = kToolbarLeft + i * kButtonWidth;
        SCOPED_TRACE(kCaptions[i]);
        // Inside its own button, clear of both boundaries.
        EXPECT_GT(c.left, cellLeft);
        EXPECT_LT(c.right, cellLeft + kButtonWidth - 1);
        // Whole: clear of the strip's top edge and of the toolbar's lower edge.
        EXPECT_GT(c.top, kStrip.top());
        EXPECT_LT(c.bottom, kToolbarLastVisibleRow);
        // One row: the captions' tops line up.
        EXPECT_NEAR(c.top, clusters[0].top, 1);
        // The caption without its ampersand, in index order.
        const int expectedWidth = metrics.boundingRect(kCaptions[i]).width();
        EXPECT_NEAR(c.width(), expectedWidth, 2);
        EXPECT_LT(c.width(), metrics.boundingRect(QString("&") + kCaptions[i]).width() - 2);
    }
}

// The letter after the ampersand is marked by a line under it, below the captions' baseline.
TEST_F(ToolbarTest, AccessLettersAreUnderlined)
{
    const QImage image = grabWindow();
    const std::vector<Cluster> clusters = captionClusters(image);
    ASSERT_EQ(clusters.size(), 4u);
    // "File" and "View" have no descenders: their lowest dark row is the underline's.
    const int underlineRow = clusters[0].bottom;
    EXPECT_EQ(clusters[1].bottom, underlineRow);
    for (int i = 0; i < 4; ++i) {
        const Cluster &c = clusters[std::size_t(i)];
        SCOPED_TRACE(kCaptions[i]);
        int darkInRow = 0;
        for (int x = c.left; x <= c.right; ++x)
            darkInRow += isDark(image.pixel(x, underlineRow));
        EXPECT_TRUE(isDark(image.pixel(c.left + 1, underlineRow)) ||
                    isDark(image.pixel(c.left + 2, underlineRow)));
        EXPECT_GE(darkInRow, 3);
        EXPECT_LT(darkInRow, c.width() * 6 / 10);
    }
}

// Outside the four captions the strip shows its plain surface, and nothing of the toolbar shows
// below the strip.
TEST_F(ToolbarTest, NothingOfTheToolbarShowsOutsideTheStrip)
{
    const QImage image = grabWindow();
    const QRgb surface = qRgb(240, 240, 240);
    const QRgb background = qRgb(220, 220, 220);
    for (int y = kStrip.top(); y <= kStrip.bottom(); ++y) {
        for (int x = kStrip.left(); x <= kStrip.right(); ++x) {
            const bool captionArea =
                y <= kToolbarLastVisibleRow && x >= kToolbarLeft && x < kToolbarLeft + 4 * kButtonWidth;
            if (!captionArea) {
                ASSERT_EQ(image.pixel(x, y), surface) << x << "," << y;
            }
        }
    }
    for (int x = kStrip.left(); x <= kStrip.right(); ++x)
        ASSERT_EQ(image.pixel(x, kStrip.bottom() + 1), background) << x;
}

TEST_F(ToolbarTest, StripIsTheSameAtEveryWindowSize)
{
    const QImage atMinimum = grabWindow().copy(kStrip);
    const std::pair<float, float> sizes[] = {{20000, 2610}, {14190, 7000}, {30000, 9000}, {14190, 2610}};
    for (const auto &[width, height] : sizes) {
        ASSERT_EQ(window().setWidth(width), forms::kStatusOk);
        ASSERT_EQ(window().setHeight(height), forms::kStatusOk);
        QCoreApplication::processEvents();
        const QImage image = grabWindow();
        ASSERT_GE(image.width(), int(width / 15) - 4);
        EXPECT_EQ(image.copy(kStrip), atMinimum) << width << " x " << height;
        EXPECT_EQ(toolbar->widget()->geometry(), QRect(8, -17, 313, 36));
    }
}

// A second Korvanta window, ticked in lockstep with the fixture's.
class Twin
{
public:
    Twin() = default;
    bool open() { return runtime.open(); }
    forms::Form &window() const { return *runtime.defaultInstanceReference(); }
    forms::Runtime &time() { return runtime; }

private:
    testsupport::RecordingErrorBox errorBox;
    const forms::Project project = dashboard::Korvanta::project();
    forms::Runtime runtime{project, errorBox, forms::TimerSource::Manual};
};

// Delivers the tick of whichever timer of the window is on.
void tick(forms::Runtime &runtime, forms::Form &window)
{
    auto *scroll = window.find<forms::Timer>("TimerScroll");
    auto *restart = window.find<forms::Timer>("TimerScrollRestart");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(restart, nullptr);
    runtime.deliverTick(scroll->isEnabled() ? *scroll : *restart);
}

struct WindowState
{
    std::array<float, 3> tops;
    bool scrollOn;
    bool restartOn;
    forms::Colour backColour;
    float width;
    float height;

    bool operator==(const WindowState &) const = default;
};

void PrintTo(const WindowState &state, std::ostream *os)
{
    *os << "tops " << state.tops[0] << ", " << state.tops[1] << ", " << state.tops[2] << "; TimerScroll "
        << state.scrollOn << ", TimerScrollRestart " << state.restartOn << "; BackColor " << state.backColour
        << "; " << state.width << " x " << state.height;
}

WindowState stateOf(const forms::Form &window)
{
    WindowState state{};
    for (int line = 1; line <= 3; ++line)
        state.tops[line - 1] = window.find<forms::ImageControl>("ImageKPI" + std::to_string(line))->box().top;
    state.scrollOn = window.find<forms::Timer>("TimerScroll")->isEnabled();
    state.restartOn = window.find<forms::Timer>("TimerScrollRestart")->isEnabled();
    state.backColour = window.backColour();
    state.width = window.outerWidth();
    state.height = window.outerHeight();
    return state;
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void sendKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Clicks, double clicks and access letters during a scroll run and a pause leave the window
// exactly as a window that got none of them.
TEST_F(ToolbarTest, ClicksAndAccessLettersChangeNothing)
{
    Twin untouched;
    ASSERT_TRUE(untouched.open());
    QCoreApplication::processEvents();
    QWidget *const buttons = toolbar->widget();
    const Qt::Key letters[] = {Qt::Key_F, Qt::Key_V, Qt::Key_O, Qt::Key_H};
    const char *const letterTexts[] = {"f", "v", "o", "h"};
    bool scrolled = false;
    bool paused = false;
    // One tick ends the first pause; a scroll run is 180 ticks, then the next pause begins.
    for (int step = 0; step < 200; ++step) {
        const int button = step % 4;
        const QPoint centre(button * kButtonWidth + kButtonWidth / 2, 26);
        switch (step % 3) {
        case 0:
            sendMouse(buttons, QEvent::MouseButtonPress, centre);
            sendMouse(buttons, QEvent::MouseMove, centre + QPoint(3, 0));
            sendMouse(buttons, QEvent::MouseButtonRelease, centre);
            break;
        case 1:
            sendMouse(buttons, QEvent::MouseButtonPress, centre);
            sendMouse(buttons, QEvent::MouseButtonRelease, centre);
            sendMouse(buttons, QEvent::MouseButtonDblClick, centre);
            sendMouse(buttons, QEvent::MouseButtonRelease, centre);
            break;
        case 2:
            sendKey(window().window(), letters[button], Qt::AltModifier, letterTexts[button]);
            sendKey(window().window(), letters[button], Qt::NoModifier, letterTexts[button]);
            break;
        }
        tick(runtime, window());
        tick(untouched.time(), untouched.window());
        const WindowState clicked = stateOf(window());
        ASSERT_EQ(clicked, stateOf(untouched.window())) << "step " << step;
        scrolled = scrolled || clicked.scrollOn;
        paused = paused || (scrolled && clicked.restartOn);
    }
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(runtime.ended());
    EXPECT_TRUE(errorBox.messages.empty());
    EXPECT_EQ(grabWindow(), testsupport::grabClientArea(untouched.window()));
}

// GCC 12 at -O3 reports the project's default strings as maybe used uninitialised, on the path that
// destroys a partly built initialiser list when building an entry throws. Silenced for this test only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The toolbar raises its pointer events through the window's table: the entries being empty is
// what keeps the buttons inert.
TEST(ToolbarEvents, PointerEventsRunTheHandlersOfTheTable)
{
    std::vector<std::string> raised;
    comctl::ToolbarSettings settings{
        .buttonWidth = 1349, .buttonHeight = 953, .buttons = {{.caption = "&File"}}};
    const auto record = [&](const char *name) {
        return [&raised, name](forms::Form &) { raised.push_back(name); };
    };
    settings.events[std::size_t(comctl::ToolbarEvent::Click)] = record("Click");
    settings.events[std::size_t(comctl::ToolbarEvent::DblClick)] = record("DblClick");
    settings.events[std::size_t(comctl::ToolbarEvent::MouseDown)] = record("MouseDown");
    settings.events[std::size_t(comctl::ToolbarEvent::MouseUp)] = record("MouseUp");
    const forms::Project project{
        .title = "Strip",
        .createForm = [](forms::Runtime &runtime) { return std::make_unique<forms::Form>(runtime, "Strip"); },
        .form = {.caption = "Strip", .clientWidth = 6135, .clientHeight = 1000},
        .layout = {{.name = "Picture2", .kind = forms::ControlKind::PictureBox, .box = {0, 0, 6135, 350}},
                   {.name = "Toolbar1",
                    .kind = forms::ControlKind::Component,
                    .container = "Picture2",
                    .box = {120, -250, 4695, 540},
                    .create = comctl::toolbar(settings)}},
    };
    testsupport::RecordingErrorBox errorBox;
    forms::Runtime runtime(project, errorBox, forms::TimerSource::Manual);
    ASSERT_TRUE(runtime.open());
    auto *strip = runtime.defaultInstance().find<comctl::Toolbar>("Toolbar1");
    ASSERT_NE(strip, nullptr);
    // No image list of that name on this window.
    EXPECT_EQ(strip->imageList(), nullptr);
    const QPoint centre(25, 26);
    sendMouse(strip->widget(), QEvent::MouseButtonPress, centre);
    sendMouse(strip->widget(), QEvent::MouseButtonRelease, centre);
    sendMouse(strip->widget(), QEvent::MouseButtonDblClick, centre);
    sendMouse(strip->widget(), QEvent::MouseButtonRelease, centre);
    const std::vector<std::string> expected{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp", "Click"};
    EXPECT_EQ(raised, expected);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace
