// The window layout as the runtime built it, and its stacking and clipping on pictures of the window.
#include "korvanta_fixture.h"

#include "comctl/image_list.h"
#include "comctl/toolbar.h"
#include "forms/label.h"
#include "forms/picture_box.h"
#include "forms/twips.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

using testsupport::KorvantaFixture;

enum class Kind { PictureBox, Label, Toolbar, ImageList, Timer, Image };

struct Row
{
    const char *name = "";
    Kind kind = Kind::PictureBox;
    int tabIndex = -1;          // -1: none
    const char *container = ""; // "" for the window
    float left = 0;
    float top = 0;
    std::optional<float> width{}; // controls that are not shown store no size
    std::optional<float> height{};
};

// The layout in creation order.
const Row kLayout[] = {
    {"Picture1", Kind::PictureBox, 0, "", 3840, 0, 15215, 350},
    {"Label1", Kind::Label, 3, "Picture1", 5040, 60, 5055, 255},
    {"Picture2", Kind::PictureBox, 1, "", 0, 0, 6135, 350},
    {"Toolbar1", Kind::Toolbar, 2, "Picture2", 120, -250, 4695, 540},
    {"ImageList2", Kind::ImageList, -1, "", 3360, 360, {}, {}},
    {"TimerScrollRestart", Kind::Timer, -1, "", 1800, 720, {}, {}},
    {"TimerScroll", Kind::Timer, -1, "", 1800, 240, {}, {}},
    {"ImageKPI3", Kind::Image, -1, "", 1800, 3960, 12195, 1680},
    {"ImageKPI2", Kind::Image, -1, "", 1800, 2160, 12195, 1680},
    {"Image1", Kind::Image, -1, "", 120, 480, 1575, 1470},
    {"ImageKPI1", Kind::Image, -1, "", 1800, 360, 12195, 1680},
};

constexpr QRgb kBackground = 0xDCDCDC;
// Where the strips stand on the client area, in twips (left, top, width, height).
const forms::TwipsRect kMenuStrip{0, 0, 6135, 350};
const forms::TwipsRect kHeaderBar{3840, 0, 15215, 350};
const forms::TwipsRect kHealthGauge{120, 480, 1575, 1470};

std::optional<Kind> kindOf(const forms::Control &control)
{
    if (dynamic_cast<const forms::PictureBox *>(&control))
        return Kind::PictureBox;
    if (dynamic_cast<const forms::Label *>(&control))
        return Kind::Label;
    if (dynamic_cast<const comctl::Toolbar *>(&control))
        return Kind::Toolbar;
    if (dynamic_cast<const comctl::ImageList *>(&control))
        return Kind::ImageList;
    if (dynamic_cast<const forms::Timer *>(&control))
        return Kind::Timer;
    if (dynamic_cast<const forms::ImageControl *>(&control))
        return Kind::Image;
    return std::nullopt;
}

QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

class LayoutTest : public KorvantaFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(open()); }

    // The client area's pixels that a shown control of the window covers, from the layout rows and
    // the panels' tops as they stand now.
    std::vector<QRect> coveredPixels() const
    {
        std::vector<QRect> covered = {forms::pixelRect(kMenuStrip), forms::pixelRect(kHeaderBar),
                                      forms::pixelRect(kHealthGauge)};
        for (int line = 1; line <= 3; ++line)
            covered.push_back(forms::pixelRect({1800, top(line), 12195, 1680}));
        return covered;
    }

    void expectBackgroundWhereNothingCovers(const QImage &picture) const
    {
        const std::vector<QRect> covered = coveredPixels();
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool isCovered = std::any_of(covered.begin(), covered.end(),
                                                   [&](const QRect &r) { return r.contains(x, y); });
                if (!isCovered && rgbAt(picture, x, y) != kBackground && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << rgbAt(picture, x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // The part of a panel below the strips and inside the client area shows its picture unchanged.
    void expectPanelShowsBelowTheStrips(const QImage &picture, int line) const
    {
        const forms::ImageControl &image = panel(line);
        const QRect box = image.pixelBox();
        const QRect visible =
            box.intersected(picture.rect())
                .intersected(QRect(0, forms::pixelEdge(350), picture.width(), picture.height()));
        if (visible.isEmpty())
            return;
        const QImage expected =
            image.picture().convertToFormat(QImage::Format_RGB32).copy(visible.translated(-box.topLeft()));
        EXPECT_TRUE(picture.copy(visible) == expected) << "ImageKPI" << line << " at top " << top(line);
    }
};

TEST_F(LayoutTest, WindowHoldsEveryControlOfTheTableInCreationOrder)
{
    const auto &controls = window().controls();
    ASSERT_EQ(controls.size(), std::size(kLayout));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Row &row = kLayout[i];
        const forms::Control &control = *controls[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control.name(), row.name) << "creation order, place " << i + 1;
        EXPECT_EQ(kindOf(control), row.kind);
        const forms::Container *container = std::string(row.container).empty()
                                                ? static_cast<const forms::Container *>(&window())
                                                : window().find<forms::PictureBox>(row.container);
        EXPECT_EQ(&control.container(), container);
        EXPECT_EQ(control.box().left, row.left);
        EXPECT_EQ(control.box().top, row.top);
        if (row.width) {
            EXPECT_EQ(control.box().width, *row.width);
            EXPECT_EQ(control.box().height, *row.height);
        }
        EXPECT_EQ(control.tabIndex(), row.tabIndex);
        EXPECT_EQ(control.references(), 0);
    }
}

// A windowed control is a child of its container's surface at its box's pixels; the strips have no
// border, so a child of a strip stands on the client area at the strip's corner plus its own place.
TEST_F(LayoutTest, WindowedControlsStandInTheirContainersAtTheirPositions)
{
    struct OnClientArea
    {
        const char *name;
        float left;
        float top;
    };
    const OnClientArea cases[] = {{"Picture1", 3840, 0}, {"Picture2", 0, 0}, {"Toolbar1", 0 + 120, 0 - 250}};
    for (const OnClientArea &c : cases) {
        const auto *control = window().find<forms::WindowedControl>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->widget()->parentWidget(), control->container().surface()) << c.name;
        EXPECT_EQ(control->widget()->geometry(), forms::pixelRect(control->box())) << c.name;
        EXPECT_TRUE(control->widget()->isVisible()) << c.name;
        EXPECT_EQ(control->widget()->mapTo(window().window(), QPoint(0, 0)),
                  QPoint(forms::pixelEdge(c.left), forms::pixelEdge(c.top)))
            << c.name;
    }
    for (const char *strip : {"Picture1", "Picture2"}) {
        const auto *box = window().find<forms::PictureBox>(strip);
        EXPECT_FALSE(box->hasBorder()) << strip;
        EXPECT_EQ(box->surface(), box->widget()) << strip << ": the inner area begins at the outer corner";
    }
}

TEST_F(LayoutTest, StatusTextPicturesAndTimersCarryTheirSettings)
{
    const auto *label = window().find<forms::Label>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->caption(), "Production Lines Out of Spec: 2");
    EXPECT_EQ(label->fontSpec().face, "MS Sans Serif");
    EXPECT_EQ(label->fontSpec().points, 8.25f);
    EXPECT_EQ(label->fontSpec().weight, 700);
    EXPECT_FALSE(label->fontSpec().italic);
    EXPECT_FALSE(label->fontSpec().underline);
    EXPECT_FALSE(label->fontSpec().strikeout);
    EXPECT_EQ(label->fontSpec().charset, 0);
    EXPECT_EQ(label->font().weight(), QFont::Bold);
    EXPECT_FALSE(label->font().italic());
    EXPECT_EQ(label->pixelBox().size(), QSize(337, 17));

    struct PictureSize
    {
        const char *name = nullptr;
        QSize pixels;
    };
    for (const PictureSize &c : {PictureSize{"ImageKPI1", {813, 112}}, PictureSize{"ImageKPI2", {813, 112}},
                                 PictureSize{"ImageKPI3", {813, 112}}, PictureSize{"Image1", {105, 98}}}) {
        const auto *image = window().find<forms::ImageControl>(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->picture().size(), c.pixels) << c.name << ": drawn at the picture's own size";
        EXPECT_EQ(image->pixelBox().size(), c.pixels) << c.name << ": the box is the picture's size";
    }
    EXPECT_EQ(window().find<comctl::Toolbar>("Toolbar1")->widget()->size(), QSize(313, 36));
    EXPECT_EQ(window().find<forms::PictureBox>("Picture2")->widget()->width(), 409);

    EXPECT_EQ(timerScrollRestart().interval(), 5000);
    EXPECT_TRUE(timerScrollRestart().isEnabled());
    EXPECT_EQ(timerScroll().interval(), 1);
    EXPECT_FALSE(timerScroll().isEnabled());
}

// Over x 3840 to 6135 the menu strip, created after the header bar, stands in front of it.
TEST_F(LayoutTest, MenuStripStandsInFrontOfTheHeaderBar)
{
    QWidget *const client = window().window();
    QWidget *const menuStrip = window().find<forms::PictureBox>("Picture2")->widget();
    const QWidget *headerBar = window().find<forms::PictureBox>("Picture1")->widget();
    const QRect overlap = forms::pixelRect({3840, 0, 6135 - 3840, 350});
    ASSERT_FALSE(overlap.isEmpty());
    for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
        for (int x = overlap.left(); x <= overlap.right(); ++x) {
            const QWidget *hit = client->childAt(x, y);
            ASSERT_NE(hit, nullptr) << x << "," << y;
            EXPECT_TRUE(hit == menuStrip || menuStrip->isAncestorOf(hit)) << x << "," << y;
        }
    }
    EXPECT_EQ(client->childAt(overlap.right() + 1, 10), headerBar);

    const QImage picture = grabWindow();
    const QImage menuStripAlone = menuStrip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(picture.copy(overlap) == menuStripAlone.copy(overlap.translated(-menuStrip->pos())));
}

// The window's surface shows the background wherever no control covers it, as opened (the first
// Resize has grown it to its minimum outer size), wider, taller and both; the panels show whole
// below the strips, and the band beyond the header bar's right edge is background too.
TEST_F(LayoutTest, BackgroundShowsWhereverNoControlCovers)
{
    struct OuterSize
    {
        float width;
        float height;
    };
    for (const OuterSize size :
         {OuterSize{14190, 2610}, OuterSize{25000, 2610}, OuterSize{14190, 7000}, OuterSize{25000, 7000}}) {
        SCOPED_TRACE(testing::Message() << "width " << size.width << ", height " << size.height);
        ASSERT_EQ(window().setWidth(size.width), forms::kStatusOk);
        ASSERT_EQ(window().setHeight(size.height), forms::kStatusOk);
        const QImage picture = grabWindow();
        const QSize frame = window().window()->frameGeometry().size() - window().window()->size();
        ASSERT_EQ(picture.size() + frame,
                  QSize(forms::pixelsAtLeast(size.width), forms::pixelsAtLeast(size.height)));
        expectBackgroundWhereNothingCovers(picture);
        for (int line = 1; line <= 3; ++line)
            expectPanelShowsBelowTheStrips(picture, line);
        // The rows that the layout fixes: background from the strips to the top slot, and the 45
        // twips below the top slot's panel.
        for (const int y : {forms::pixelEdge(350), forms::pixelEdge(2040), forms::pixelEdge(2085) - 1})
            for (const int x : {forms::pixelEdge(1800), forms::pixelEdge(8000), forms::pixelEdge(13995) - 1})
                EXPECT_EQ(rgbAt(picture, x, y), kBackground) << x << "," << y;
        EXPECT_FALSE(runtime.ended());
    }
    EXPECT_EQ(runtime.createdOnFirstUse(), 0);
}

// A panel whose top edge lies above the strips' lower edge is hidden under them: the band looks the
// same as with the panel in its slot, and only the part below the band shows.
TEST_F(LayoutTest, PanelAboveTheStripsLowerEdgeIsHiddenUnderThem)
{
    const QImage inSlot = grabWindow();
    const QRect band(0, 0, inSlot.width(), forms::pixelEdge(350));
    const QImage &panelPicture = panel(1).picture();
    for (const float moved : {349.0f, 200.0f, 0.0f, -500.0f, -1330.0f, -1331.0f, -50000.0f}) {
        SCOPED_TRACE(testing::Message() << "Top " << moved);
        ASSERT_EQ(panel(1).setTop(moved), forms::kStatusOk);
        const QImage picture = grabWindow();
        EXPECT_TRUE(picture.copy(band) == inSlot.copy(band)) << "the panel paints over the strips";
        expectBackgroundWhereNothingCovers(picture);
        expectPanelShowsBelowTheStrips(picture, 1);
    }
    // The check can fail: the picture's upper rows differ from the band where they would land.
    const QRect upperRows = QRect(forms::pixelEdge(1800), 0, 813, 10);
    EXPECT_FALSE(panelPicture.convertToFormat(QImage::Format_RGB32).copy(0, 0, 813, 10) ==
                 inSlot.copy(upperRows.translated(0, forms::pixelEdge(200))));
    // Once its lower edge is at the strips' lower edge, nothing of it shows below them.
    ASSERT_EQ(panel(1).setTop(350.0f - 1680.0f), forms::kStatusOk);
    const QImage hidden = grabWindow();
    for (int y = forms::pixelEdge(350); y < forms::pixelEdge(2160); ++y)
        ASSERT_EQ(rgbAt(hidden, forms::pixelEdge(1800), y), kBackground) << "row " << y;
}

// At the design client size exactly one panel shows, ImageKPI1, whole, with 45 twips of background
// below it. The real window grows to its minimum outer size at its first Resize here (the offscreen
// window system adds no frame), so this window is opened without the Resize handler.
class DesignSizeTest : public testing::Test
{
protected:
    static forms::Project withoutResizeHandler()
    {
        forms::Project project = dashboard::Korvanta::project();
        std::erase_if(project.events, [](const forms::EventBinding &binding) {
            return binding.event == forms::Event::Resize;
        });
        return project;
    }

    const forms::Project designProject = withoutResizeHandler();
    testsupport::RecordingErrorBox designErrorBox;
    forms::Runtime designRuntime{designProject, designErrorBox, forms::TimerSource::Manual};
};

TEST_F(DesignSizeTest, ExactlyOnePanelShowsWholeWithBackgroundBelowIt)
{
    ASSERT_TRUE(designRuntime.open());
    forms::Form &design = *designRuntime.defaultInstanceReference();
    const QImage picture = testsupport::grabClientArea(design);
    ASSERT_EQ(picture.size(), QSize(938, 139));

    const auto *panel1 = design.find<forms::ImageControl>("ImageKPI1");
    const QRect slot = panel1->pixelBox();
    EXPECT_EQ(slot.bottom(), picture.height() - 1 - 3);
    EXPECT_TRUE(picture.copy(slot) == panel1->picture().convertToFormat(QImage::Format_RGB32));
    for (int y = slot.bottom() + 1; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(rgbAt(picture, x, y), kBackground) << x << "," << y;
    // The middle and bottom slots lie below the client area.
    EXPECT_GE(design.find<forms::ImageControl>("ImageKPI2")->pixelBox().top(), picture.height());
    EXPECT_GE(design.find<forms::ImageControl>("ImageKPI3")->pixelBox().top(), picture.height());
}

// The runtime names the application after the project: the version as the program file's resources
// show it, and the id that the installed desktop entry, icons and metainfo are named by.
TEST(ProjectIdentity, NamesTheProgramAsItsResourcesAndInstalledFilesDo)
{
    const forms::Project project = dashboard::Korvanta::project();
    EXPECT_EQ(project.title, "Korvanta");
    EXPECT_EQ(project.version, "1.00");
    EXPECT_EQ(project.applicationId, KORVANTA_APP_ID);
}

} // namespace
