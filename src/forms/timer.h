// Timer: raises its Timer event every Interval milliseconds while Enabled; never shown.
#pragma once

#include "control.h"
#include "project.h"

#include <QTimer>

namespace forms {

class Timer : public Control
{
public:
    // The platform's timer could not fire more often than this.
    static constexpr int kFloorMs = 10;

    Timer(Form &form, Container &container, const ControlSpec &spec);

    // Property call: True starts a stopped timer, its first tick one interval later; False stops it.
    [[nodiscard]] Status setEnabled(Bool enabled);

    bool isEnabled() const { return m_enabled; }
    int interval() const { return m_interval; }
    // The interval the timer really runs at.
    int effectiveInterval() const { return std::max(m_interval, kFloorMs); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const Handler &handler() const { return m_handler; }
    // Stops the timer for good: the runtime calls it when a run-time error ends the program.
    void stop();

private:
    void applyState();

    QTimer m_timer;
    Handler m_handler;
    const int m_interval;
    bool m_enabled;
};

} // namespace forms
