// Korvanta: the one main window, its controls and its four event handlers.
#pragma once

#include "forms/checked.h"
#include "forms/form.h"
#include "forms/project.h"

namespace dashboard {

// Holds the window to a minimum size and moves three image panels through three vertical slots.
// Two timers take turns: TimerScroll_Timer() steps the panels until one lands on the top slot,
// rotate() then sets the slots and switches to the restart timer, whose handler switches back. The
// cycle relies on the layout starting with just the restart timer enabled.
class Korvanta : public forms::Form
{
public:
    explicit Korvanta(forms::Runtime &runtime);

    // The project description: the start-up window, its layout and the event wiring.
    static forms::Project project();

    void Form_Load();
    void Form_Resize();
    void TimerScroll_Timer();
    void TimerScrollRestart_Timer();

private:
    using Panel = forms::CheckedImage (Korvanta::*)() const;

    forms::CheckedImage ImageKPI1() const { return image(m_imageKPI1); }
    forms::CheckedImage ImageKPI2() const { return image(m_imageKPI2); }
    forms::CheckedImage ImageKPI3() const { return image(m_imageKPI3); }
    forms::CheckedTimer TimerScroll() const { return timer(m_timerScroll); }
    forms::CheckedTimer TimerScrollRestart() const { return timer(m_timerScrollRestart); }

    void scrollUp(Panel panel) const;
    // The arguments go by panel, not by slot: (2160, 3960, 360) puts panel 3 on top.
    void placePanels(float top1, float top2, float top3) const;
    void rotate(float top1, float top2, float top3) const;

    // The name must match a layout entry of this control type; a miss ends in qFatal on first use.
    const forms::NamedControl<forms::ImageControl> m_imageKPI1{"ImageKPI1"};
    const forms::NamedControl<forms::ImageControl> m_imageKPI2{"ImageKPI2"};
    const forms::NamedControl<forms::ImageControl> m_imageKPI3{"ImageKPI3"};
    const forms::NamedControl<forms::Timer> m_timerScroll{"TimerScroll"};
    const forms::NamedControl<forms::Timer> m_timerScrollRestart{"TimerScrollRestart"};
};

} // namespace dashboard
