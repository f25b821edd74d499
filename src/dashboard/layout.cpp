// Korvanta's project description: window settings, the layout table and the event wiring.
#include "comctl/image_list.h"
#include "comctl/toolbar.h"
#include "dashboard/program_identity.h"
#include "dashboard_window.h"

namespace dashboard {
namespace {

using forms::ControlKind;

// The strips' first open setting: a colour kept with the control that nothing draws with, so the
// strips show the standard control surface and their captions stay readable.
constexpr forms::Colour kStripSpareColour = forms::rgb(1, 0, 66);

// Resource paths of the pictures carried in the program.
constexpr const char *kWindowIcon = ":/assets/korvanta.ico";
constexpr const char *kToolbarImage = ":/assets/toolbar_exit.ico";
constexpr const char *kHealthGauge = ":/assets/health_gauge.bmp";
// Panels 1 to 3 show these in ImageKPI1 to ImageKPI3, which start in the top, middle and bottom
// slot.
constexpr const char *kPanelLine1 = ":/assets/panel_line1.bmp";
constexpr const char *kPanelLine2 = ":/assets/panel_line2.bmp";
constexpr const char *kPanelLine3 = ":/assets/panel_line3.bmp";

// The toolbar refers to its image list by name, so "ImageList2" here must stay equal to the name
// of that entry in layout().
comctl::ToolbarSettings toolbar1()
{
    return {
        .buttonWidth = 1349,
        .buttonHeight = 953,
        .imageList = "ImageList2",
        .buttons = {{.caption = "&File"},
                    {.caption = "&View"},
                    {.caption = "&Options"},
                    {.caption = "&Help"}},
    };
}

// The mask colour is a plain RGB value, but backColour is a reference to a system colour:
// 0x80000000 with index 5 in the low bits, which red(), green() and blue() cannot take apart
// meaningfully.
comctl::ImageListSettings imageList2()
{
    return {
        .imageWidth = 16,
        .imageHeight = 16,
        .maskColour = forms::rgb(192, 192, 192),
        .useMaskColour = true,
        .backColour = forms::kSystemWindowBackground,
        .images = {{.key = "Exit", .picture = kToolbarImage}},
    };
}

// GCC 12 at -O3 reports the default strings of the entries as maybe used uninitialised, on the path
// that destroys a partly built initialiser list when building an entry throws; every entry is whole
// by then. Silenced for this table only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The panels' tops must equal the slots 360, 2160 and 3960 and stay a multiple of 10 apart,
// because the scroll's stop test is exact: a start at 2165 would pass from 365 to 355 and never
// stop. A panel leaving the top slot slides beneath the strips; one tick before the turn its top
// is -1430 and its lower edge 250, inside their height of 350, so its jump to the bottom slot
// starts out of sight. Toolbar1 begins 250 above its strip's edge, which leaves 290 of its 540
// within the strip.
std::vector<forms::ControlSpec> layout()
{
    // Weight 700 is bold; 8.25 points come to 11 pixels at 96 dpi.
    const forms::FontSpec statusFont{.face = "MS Sans Serif", .points = 8.25f, .weight = 700, .charset = 0};
    return {
        {.name = "Picture1",
         .kind = ControlKind::PictureBox,
         .box = {3840, 0, 15215, 350},
         .tabIndex = 0,
         .border = false,
         .spareColour = kStripSpareColour},
        {.name = "Label1",
         .kind = ControlKind::Label,
         .container = "Picture1",
         .box = {5040, 60, 5055, 255},
         .tabIndex = 3,
         .caption = "Production Lines Out of Spec: 2",
         .font = statusFont,
         .alignment = forms::Alignment::Right,
         .opaqueBackground = false},
        {.name = "Picture2",
         .kind = ControlKind::PictureBox,
         .box = {0, 0, 6135, 350},
         .tabIndex = 1,
         .border = false,
         .spareColour = kStripSpareColour},
        {.name = "Toolbar1",
         .kind = ControlKind::Component,
         .container = "Picture2",
         .box = {120, -250, 4695, 540},
         .tabIndex = 2,
         .create = comctl::toolbar(toolbar1())},
        {.name = "ImageList2",
         .kind = ControlKind::Component,
         .box = {3360, 360, 0, 0},
         .create = comctl::imageList(imageList2())},
        {.name = "TimerScrollRestart",
         .kind = ControlKind::Timer,
         .box = {1800, 720, 0, 0},
         .interval = 5000,
         .enabled = true},
        {.name = "TimerScroll",
         .kind = ControlKind::Timer,
         .box = {1800, 240, 0, 0},
         .interval = 1,
         .enabled = false},
        {.name = "ImageKPI3",
         .kind = ControlKind::Image,
         .box = {1800, 3960, 12195, 1680},
         .picture = kPanelLine3},
        {.name = "ImageKPI2",
         .kind = ControlKind::Image,
         .box = {1800, 2160, 12195, 1680},
         .picture = kPanelLine2},
        {.name = "Image1",
         .kind = ControlKind::Image,
         .box = {120, 480, 1575, 1470},
         .picture = kHealthGauge},
        {.name = "ImageKPI1",
         .kind = ControlKind::Image,
         .box = {1800, 360, 12195, 1680},
         .picture = kPanelLine1},
    };
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The method is a template argument, so the lambda captures nothing and each instantiation is
// bound to one method. The unchecked downcast holds because createForm in project() makes a
// Korvanta.
template <void (Korvanta::*Handler)()> forms::Handler handler()
{
    return [](forms::Form &window) { (static_cast<Korvanta &>(window).*Handler)(); };
}

} // namespace

// An empty source stands for the window itself; the timer sources must repeat the names in
// layout(). The client height of 2085 shows just the top slot, whose panel ends at 360 + 1680 =
// 2040, while the middle slot begins at 2160. The minimum in Form_Resize() applies to the outer
// size instead, so the first Resize, raised on exposure, enlarges the window if client area and
// frame together fall short of it.
forms::Project Korvanta::project()
{
    return {
        .title = "Korvanta",
        .version = kDisplayVersion,
        .applicationId = kApplicationId,
        .createForm = [](forms::Runtime &runtime) { return std::make_unique<Korvanta>(runtime); },
        .form = {.caption = "Korvanta",
                 .clientWidth = 14070,
                 .clientHeight = 2085,
                 .icon = kWindowIcon,
                 .spareColour = kStripSpareColour},
        .layout = layout(),
        .events =
            {
                {.source = "", .event = forms::Event::Load, .handler = handler<&Korvanta::Form_Load>()},
                {.source = "", .event = forms::Event::Resize, .handler = handler<&Korvanta::Form_Resize>()},
                {.source = "TimerScroll",
                 .event = forms::Event::Timer,
                 .handler = handler<&Korvanta::TimerScroll_Timer>()},
                {.source = "TimerScrollRestart",
                 .event = forms::Event::Timer,
                 .handler = handler<&Korvanta::TimerScrollRestart_Timer>()},
            },
    };
}

} // namespace dashboard
