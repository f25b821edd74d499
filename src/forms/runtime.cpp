// Runtime: building the window from its layout, event dispatch, run-time errors, the start service.
#include "runtime.h"

#include "application_start.h"
#include "error_box.h"
#include "form.h"
#include "image_control.h"
#include "label.h"
#include "picture_box.h"
#include "property_hook.h"
#include "run_time_error.h"
#include "timer.h"

#include <QApplication>
#include <cstdlib>

namespace forms {

// Turns a project description into a running window and passes event handlers through dispatch(),
// where a standard exception out of a handler becomes a call to fail(). run() is open() followed
// by exec(): the first builds the window, raises Load and shows it, the second runs the event
// loop. Once fail() has set m_ended, dispatch() starts no further handler and exec() returns
// m_exitCode. The project and the error box are held by reference, so both must outlive the
// runtime.
Runtime::Runtime(const Project &project, ErrorBox &errorBox, TimerSource timerSource)
    : m_project(project), m_errorBox(errorBox), m_timerSource(timerSource)
{
}

Runtime::~Runtime()
{
    // Windows last-created first, each with its controls.
    while (!m_forms.empty())
        m_forms.pop_back();
}

Form &Runtime::createInstance()
{
    // The form is owned by m_forms before it has controls, so when a later step throws, fail()
    // still finds it and stops the timers already made.
    m_forms.push_back(m_project.createForm(*this));
    Form *const form = m_forms.back().get();
    // The default instance is filled before the controls are made and Load is raised, so that
    // Form_Load finds this window in it.
    m_defaultInstance = form;
    form->applySettings(m_project.form);
    // Layout order matters: a container is looked up by name while the controls are being made, so
    // Picture2 must be listed before a control that stands in it. An empty name means the form
    // itself.
    for (const ControlSpec &spec : m_project.layout) {
        Container *container = form;
        if (!spec.container.empty())
            container = form->find<PictureBox>(spec.container);
        if (!container)
            throw std::runtime_error("the container " + spec.container + " of " + spec.name +
                                     " is not created before it");
        std::unique_ptr<Control> control;
        switch (spec.kind) {
        case ControlKind::PictureBox:
            control = std::make_unique<PictureBox>(*form, *container, spec);
            break;
        case ControlKind::Label:
            control = std::make_unique<Label>(*form, *container, spec);
            break;
        case ControlKind::Image:
            control = std::make_unique<ImageControl>(*form, *container, spec);
            break;
        case ControlKind::Timer:
            control = std::make_unique<Timer>(*form, *container, spec);
            break;
        case ControlKind::Component:
            control = spec.create(*form, *container, spec);
            break;
        }
        form->addControl(std::move(control));
    }
    // Bound after the whole layout exists, so a Timer event can name a timer from anywhere in it.
    // For other events the source is not consulted.
    for (const EventBinding &binding : m_project.events) {
        if (binding.event == Event::Timer) {
            Timer *timer = form->find<Timer>(binding.source);
            if (!timer)
                throw std::runtime_error("no timer named " + binding.source);
            timer->setHandler(binding.handler);
        } else {
            form->setHandler(binding.event, binding.handler);
        }
    }
    return *form;
}

bool Runtime::open()
{
    try {
        createInstance();
    } catch (const std::exception &error) {
        fail(error.what());
        return false;
    }
    m_defaultInstance->raiseLoad();
    // An error that dispatch() caught at the outermost level is not thrown on to here; m_ended is
    // its only trace, and the window stays unshown.
    if (m_ended)
        return false;
    m_defaultInstance->show();
    return !m_ended;
}

int Runtime::exec()
{
    // QCoreApplication::exit() does nothing while no loop runs, so a loop started after an early
    // error would not be ended by the call fail() already made.
    if (m_ended)
        return m_exitCode;
    const int code = QApplication::exec();
    return m_ended ? m_exitCode : code;
}

int Runtime::run()
{
    return open() ? exec() : m_exitCode;
}

Form &Runtime::defaultInstance()
{
    if (!m_defaultInstance)
        createOnFirstUse();
    return *m_defaultInstance;
}

// The new window is loaded but not shown, and a failed build is left to the caller's handler run
// to report.
Form &Runtime::createOnFirstUse()
{
    ++m_createdOnFirstUse;
    Form &form = createInstance();
    form.raiseLoad();
    return form;
}

void Runtime::dispatch(Form &form, const Handler &handler)
{
    if (m_ended || !handler)
        return;
    const Ref<Form> hold(form);
    // Only the outermost run opens the collection. If a nested handler throws, the depth goes from
    // 2 to 1 and the error is rethrown, then from 1 to 0, where fail() runs once.
    if (m_dispatchDepth == 0)
        m_moveRepaint.open();
    ++m_dispatchDepth;
    try {
        handler(form);
    } catch (const std::exception &error) {
        // A run-time error, or a window that create-on-first-use could not build.
        --m_dispatchDepth;
        // A nested run (a size set inside Form_Resize) ends its outer handler as well.
        if (m_dispatchDepth > 0)
            throw;
        // The moves made before the error show while the error box does.
        m_moveRepaint.repaintCollected();
        fail(error.what());
        return;
    }
    if (--m_dispatchDepth == 0)
        m_moveRepaint.repaintCollected();
}

void Runtime::deliverTick(Timer &timer)
{
    if (!m_ended && timer.isEnabled())
        dispatch(timer.form(), timer.handler());
}

Status Runtime::checkAccess(const Object &object, Property property, Access access, double value)
{
    return m_hook ? m_hook->onAccess(object, property, access, value) : kStatusOk;
}

void Runtime::fail(const std::string &message)
{
    // Set before the error box shows, so an event arriving meanwhile starts no handler.
    m_ended = true;
    m_exitCode = kRunTimeErrorExitCode;
    for (const auto &form : m_forms) {
        if (form)
            form->stopTimers();
    }
    m_errorBox.show(m_project.title, message);
    QCoreApplication::exit(m_exitCode);
}

void start(const Project &project, const char *programPath)
{
    // Declared outside the block because std::exit() does not destroy locals: the block's end
    // destroys the runtime, the error box and the application first, in that order.
    int exitCode = 0;
    {
        // The program reads no command line: Qt sees the program's path alone.
        int argc = 1;
        // QApplication refers to argc and argv for its whole life, so both are declared before it.
        char *argv[] = {const_cast<char *>(programPath), nullptr};
        disableSessionBusAutolaunch();
        beginApplicationStart();
        QApplication application(argc, argv);
        endApplicationStart();
        QApplication::setApplicationName(QString::fromStdString(project.title));
        QApplication::setApplicationVersion(QString::fromStdString(project.version));
        QApplication::setDesktopFileName(QString::fromStdString(project.applicationId));
        MessageErrorBox errorBox;
        Runtime runtime(project, errorBox);
        exitCode = runtime.run();
    }
    std::exit(exitCode);
}

} // namespace forms
