// Korvanta's handlers: the background colour, the minimum size and the panel carousel.
#include "dashboard_window.h"

#include "forms/colour.h"
#include "forms/run_time_error.h"

namespace dashboard {
namespace {

// The window's outer size is kept at least this large, in twips.
constexpr float kMinimumHeight = 2610.0f;
constexpr float kMinimumWidth = 14190.0f;

// A window taller than this shows the three panels standing still, one in each slot.
constexpr float kStaticLayoutHeight = 6210.0f;

// The panels' slots, 1800 twips (180 scroll steps) apart, and the step of one scroll tick.
constexpr float kTopSlot = 360.0f;
constexpr float kMiddleSlot = 2160.0f;
constexpr float kBottomSlot = 3960.0f;
constexpr float kScrollStep = 10.0f;

} // namespace

Korvanta::Korvanta(forms::Runtime &runtime) : forms::Form(runtime, "Korvanta") {}

void Korvanta::Form_Load()
{
    defaultInstance().setBackColor(forms::rgb(220, 220, 220));
}

// Sets a dimension that has fallen below its limit back to exactly the limit, height first; each
// read comes after any correction, and any nested run, before it.
void Korvanta::Form_Resize()
{
    if (defaultInstance().height() < kMinimumHeight)
        defaultInstance().setHeight(kMinimumHeight);
    if (defaultInstance().width() < kMinimumWidth)
        defaultInstance().setWidth(kMinimumWidth);
}

// One scroll tick. The carousel keeps no state of its own: the phase is which timer runs, the place
// in the cycle is the panels' tops, read afresh here.
void Korvanta::TimerScroll_Timer()
{
    if (defaultInstance().height() > kStaticLayoutHeight) {
        placePanels(kTopSlot, kMiddleSlot, kBottomSlot);
        return;
    }
    scrollUp(&Korvanta::ImageKPI1);
    scrollUp(&Korvanta::ImageKPI2);
    scrollUp(&Korvanta::ImageKPI3);

    // The panel that reaches the top slot ends the scroll run; the next in the order 1, 2, 3 takes
    // the middle slot. The stop tests compare the tops as read back, exactly.
    if (ImageKPI3().top() == kTopSlot)
        rotate(kMiddleSlot, kBottomSlot, kTopSlot);
    else if (ImageKPI2().top() == kTopSlot)
        rotate(kBottomSlot, kTopSlot, kMiddleSlot);
    else if (ImageKPI1().top() == kTopSlot)
        rotate(kTopSlot, kMiddleSlot, kBottomSlot);
}

// Ends the restart pause: the running timer goes off before the other one goes on.
void Korvanta::TimerScrollRestart_Timer()
{
    TimerScrollRestart().setEnabled(false);
    TimerScroll().setEnabled(true);
}

void Korvanta::scrollUp(Panel panel) const
{
    const float top = (this->*panel)().top();
    (this->*panel)().setTop(forms::subtractChecked(top, kScrollStep));
}

void Korvanta::placePanels(float top1, float top2, float top3) const
{
    ImageKPI1().setTop(top1);
    ImageKPI2().setTop(top2);
    ImageKPI3().setTop(top3);
}

void Korvanta::rotate(float top1, float top2, float top3) const
{
    placePanels(top1, top2, top3);
    TimerScroll().setEnabled(false);
    TimerScrollRestart().setEnabled(true);
}

} // namespace dashboard
