// Runtime: builds the start-up window from the project description, dispatches its events, keeps
// the default instance, and ends the program on a run-time error.
#pragma once

#include "project.h"
#include "repaint.h"
#include "status.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {

class ErrorBox;
class Form;
class Object;
class PropertyHook;
class Timer;

// Where timer ticks come from: the event loop, or a test that delivers each tick itself.
enum class TimerSource { EventLoop, Manual };

class Runtime
{
public:
    static constexpr int kRunTimeErrorExitCode = 1;

    Runtime(const Project &project, ErrorBox &errorBox, TimerSource timerSource = TimerSource::EventLoop);
    ~Runtime();
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

    // Creates the start-up window, fills the default instance, builds the controls, raises Load
    // and shows the window. False when a run-time error ended the program before the showing.
    bool open();
    // Runs the event loop until the window is closed or a run-time error ends the program.
    int exec();
    // open() and exec(): the program's exit code.
    int run();

    // The default instance: created on first use when the reference is empty, then read again.
    Form &defaultInstance();
    // The reference itself, without creating anything.
    Form *defaultInstanceReference() const { return m_defaultInstance; }
    int createdOnFirstUse() const { return m_createdOnFirstUse; }

    // Runs a handler for an event of `form`, holding a counted reference to the window. A run-time
    // error stops every timer, shows the error box and ends the program; no handler runs after it.
    void dispatch(Form &form, const Handler &handler);
    // A timer's tick, as the event loop delivers it; tests drive time through the same path.
    void deliverTick(Timer &timer);

    TimerSource timerSource() const { return m_timerSource; }
    bool ended() const { return m_ended; }
    int exitCode() const { return m_exitCode; }

    // The repaint of windowless controls that move, collected over each handler run.
    MoveRepaint &moveRepaint() { return m_moveRepaint; }

    void setPropertyHook(PropertyHook *hook) { m_hook = hook; }
    Status checkAccess(const Object &object, Property property, Access access, double value);

private:
    Form &createInstance();
    Form &createOnFirstUse();
    void fail(const std::string &message);

    const Project &m_project;
    ErrorBox &m_errorBox;
    const TimerSource m_timerSource;
    std::vector<std::unique_ptr<Form>> m_forms;
    Form *m_defaultInstance = nullptr;
    PropertyHook *m_hook = nullptr;
    MoveRepaint m_moveRepaint;
    int m_createdOnFirstUse = 0;
    int m_dispatchDepth = 0;
    bool m_ended = false;
    int m_exitCode = 0;
};

// The start service: runs the project in a new application and ends the process with the
// program's exit code. It never returns.
[[noreturn]] void start(const Project &project, const char *programPath);

} // namespace forms
