// Timer: a Qt precise timer that delivers its ticks through the runtime's dispatch.
#include "timer.h"

#include "runtime.h"

namespace forms {

Timer::Timer(Form &form, Container &container, const ControlSpec &spec)
    : Control(form, container, spec, "Timer"), m_interval(spec.interval), m_enabled(spec.enabled)
{
    // Precise: a repeating precise timer keeps to its schedule, so pauses do not drift.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(effectiveInterval());
    QObject::connect(&m_timer, &QTimer::timeout, [this] { runtime().deliverTick(*this); });
    applyState();
}

Status Timer::setEnabled(Bool enabled)
{
    return access(Property::Enabled, Access::Set, double(enabled), [&] {
        m_enabled = enabled != Bool::False;
        applyState();
        return kStatusOk;
    });
}

void Timer::applyState()
{
    const bool run = m_enabled && m_interval > 0 && runtime().timerSource() == TimerSource::EventLoop;
    if (run && !m_timer.isActive())
        m_timer.start();
    else if (!run)
        m_timer.stop();
}

void Timer::stop()
{
    m_timer.stop();
}

} // namespace forms
