// Korvanta: the one main window, its controls and its four event handlers.
#pragma once

#include "forms/checked.h"
#include "forms/form.h"
#include "forms/project.h"

namespace dashboard {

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

    forms::CheckedImage ImageKPI1() const { return image("ImageKPI1"); }
    forms::CheckedImage ImageKPI2() const { return image("ImageKPI2"); }
    forms::CheckedImage ImageKPI3() const { return image("ImageKPI3"); }
    forms::CheckedTimer TimerScroll() const { return timer("TimerScroll"); }
    forms::CheckedTimer TimerScrollRestart() const { return timer("TimerScrollRestart"); }

    void scrollUp(Panel panel) const;
    void placePanels(float top1, float top2, float top3) const;
    void rotate(float top1, float top2, float top3) const;
};

} // namespace dashboard
