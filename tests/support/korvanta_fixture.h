// A Korvanta window on the real runtime, with a recording error box, the fault injector and time
// driven by the test through the runtime's tick dispatch.
#pragma once

#include "dashboard/dashboard_window.h"
#include "forms/error_box.h"
#include "forms/form.h"
#include "forms/image_control.h"
#include "forms/property_hook.h"
#include "forms/runtime.h"
#include "forms/timer.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

// Records the messages instead of showing them.
class RecordingErrorBox : public forms::ErrorBox
{
public:
    void show(const std::string &title, const std::string &message) override
    {
        titles.push_back(title);
        messages.push_back(message);
    }
    std::vector<std::string> titles;
    std::vector<std::string> messages;
};

// A window's client area as it is painted once the pending repaints are done.
inline QImage grabClientArea(const forms::Form &form)
{
    QCoreApplication::processEvents();
    return form.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the screen shows of a window once the pending repaints are done: its backing store, where
// the copies of moved pixels and the paints have left their pixels. grabClientArea() paints the
// window afresh instead.
inline QImage grabBackingStore(const forms::Form &form)
{
    QCoreApplication::processEvents();
    QWidget *const window = form.window();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The first row in which two pictures differ (0 for pictures of different sizes), or -1.
inline int firstDifferentRow(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return 0;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.bytesPerLine())) != 0)
            return y;
    }
    return -1;
}

class KorvantaFixture : public testing::Test
{
protected:
    KorvantaFixture() { runtime.setPropertyHook(&faults); }

    // Opens the window as the start service does, without running the event loop.
    bool open() { return runtime.open(); }

    dashboard::Korvanta &window() const
    {
        return static_cast<dashboard::Korvanta &>(*runtime.defaultInstanceReference());
    }
    forms::ImageControl &panel(int line) const
    {
        return *window().find<forms::ImageControl>("ImageKPI" + std::to_string(line));
    }
    forms::Timer &timerScroll() const { return *window().find<forms::Timer>("TimerScroll"); }
    forms::Timer &timerScrollRestart() const { return *window().find<forms::Timer>("TimerScrollRestart"); }

    // Delivers the tick of whichever timer is on, as the event loop would; false when none is on.
    bool nextTick()
    {
        if (timerScroll().isEnabled())
            runtime.deliverTick(timerScroll());
        else if (timerScrollRestart().isEnabled())
            runtime.deliverTick(timerScrollRestart());
        else
            return false;
        return true;
    }

    float top(int line) const { return panel(line).box().top; }
    QImage grabWindow() const { return grabClientArea(window()); }

    forms::FaultInjector faults;
    RecordingErrorBox errorBox;
    const forms::Project project = dashboard::Korvanta::project();
    forms::Runtime runtime{project, errorBox, forms::TimerSource::Manual};
};

} // namespace testsupport
