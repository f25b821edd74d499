// Times one scroll tick with its repaint on a real window (xcb): the tick delivered through the
// runtime's dispatch, then either the update it posted (only the moved panels' rectangles, as the
// event loop paints it) or a synchronous repaint of the whole window, an upper bound; and the
// handler alone, at the design size and in a window tall enough for the panels to stand still.
#include "dashboard/dashboard_window.h"
#include "forms/error_box.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTimedTicks = 540; // three scroll runs of 180 ticks
// Taller than the height at which the panels stand still in their slots.
constexpr float kTallHeight = 9000.0f;

class CountingErrorBox : public forms::ErrorBox
{
public:
    void show(const std::string &, const std::string &message) override
    {
        std::fprintf(stderr, "run-time error: %s\n", message.c_str());
    }
};

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

struct Figures
{
    double median = 0;
    double max = 0;
    double paintsPerTick = 0;
};

// Runs ticks of whichever timer is on; times each scroll tick followed by `paint`.
Figures timeTicks(forms::Runtime &runtime, forms::Timer &scroll, forms::Timer &restart, PaintCounter &counter,
                  const std::function<void()> &paint)
{
    std::vector<double> micros;
    const int paintsBefore = counter.paints;
    QElapsedTimer clock;
    while (int(micros.size()) < kTimedTicks && !runtime.ended()) {
        if (!scroll.isEnabled()) {
            runtime.deliverTick(restart);
            continue;
        }
        clock.start();
        runtime.deliverTick(scroll);
        paint();
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros.back(),
            double(counter.paints - paintsBefore) / double(micros.size())};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    CountingErrorBox errorBox;
    const forms::Project project = dashboard::Korvanta::project();
    forms::Runtime runtime(project, errorBox, forms::TimerSource::Manual);
    if (!runtime.open())
        return 1;
    forms::Form &form = *runtime.defaultInstanceReference();
    QWidget *window = form.window();
    PaintCounter counter;
    window->installEventFilter(&counter);
    // Until the window is on the screen and painted once.
    QElapsedTimer waited;
    waited.start();
    while ((!window->windowHandle()->isExposed() || counter.paints == 0) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (counter.paints == 0) {
        std::fprintf(stderr, "the window was never painted\n");
        return 1;
    }
    auto &scroll = *form.find<forms::Timer>("TimerScroll");
    auto &restart = *form.find<forms::Timer>("TimerScrollRestart");

    const Figures full = timeTicks(runtime, scroll, restart, counter, [window] { window->repaint(); });
    // The event loop's own path: the update that the tick asked for, painting only what changed.
    const Figures dirty = timeTicks(runtime, scroll, restart, counter, [window] {
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    });
    const Figures handler = timeTicks(runtime, scroll, restart, counter, [] {});
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    if (forms::failed(form.setHeight(kTallHeight)))
        return 1;
    const Figures tall = timeTicks(runtime, scroll, restart, counter, [] {});
    std::printf("Scroll tick: runtime.deliverTick(TimerScroll), then its repaint, %d ticks (three scroll\n"
                "runs), on %s, window %dx%d, QElapsedTimer around each:\n",
                kTimedTicks, qPrintable(QGuiApplication::platformName()), window->width(), window->height());
    std::printf("  changed rectangles only (the update the tick posted): median %.1f us, max %.1f us"
                " (%.2f paints a tick)\n",
                dirty.median, dirty.max, dirty.paintsPerTick);
    std::printf("  whole window, window()->repaint():                    median %.1f us, max %.1f us"
                " (%.2f paints a tick)\n",
                full.median, full.max, full.paintsPerTick);
    std::printf("  the handler alone, design size:                       median %.2f us, max %.1f us\n",
                handler.median, handler.max);
    std::printf("  the handler alone, tall (%.0f twips, the static stack):  median %.2f us, max %.1f us\n",
                double(kTallHeight), tall.median, tall.max);
    std::printf("  goal: under 1000 us median\n");
    return 0;
}
