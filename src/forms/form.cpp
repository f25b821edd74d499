// Form: the window's widget, its outer size as the window system has it, and its events.
#include "form.h"

#include "checked.h"
#include "image_control.h"
#include "picture.h"
#include "repaint.h"
#include "runtime.h"
#include "timer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xproto.h>

namespace forms {

// The top-level widget: paints the background and the windowless controls, and reports the
// window system's changes of its geometry to the form.
class FormWindow : public QWidget, public QAbstractNativeEventFilter
{
public:
    explicit FormWindow(Form &form) : m_form(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // A window destroyed from outside (X11 lets any client do it) has been closed as well: the
    // program ends as on any other close instead of running on without a window.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !isVisible())
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            static_cast<const xcb_destroy_notify_event_t *>(message)->window == internalWinId())
            close();
        return false;
    }

    // The first exposure is where the window system's frame is known; it raises the first Resize.
    // The native window sees each size that the window system reports, in order; the widget sees
    // only the latest of those handled together, and its own size changes as soon as it is set.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == windowHandle()) {
            // The widget takes the window's size first: a size request is sent only where it
            // differs from the widget's.
            const QSize reported = static_cast<QResizeEvent *>(event)->size();
            watched->event(event);
            m_form.windowSystemResized(reported);
            return true;
        }
        if (event->type() == QEvent::Expose && windowHandle()->isExposed())
            m_form.windowExposed();
        return QWidget::eventFilter(watched, event);
    }

protected:
    void paintEvent(QPaintEvent *event) override { m_form.paint(event->region()); }
    void moveEvent(QMoveEvent *) override { m_form.windowSystemMoved(); }

private:
    Form &m_form;
};

Form::Form(Runtime &runtime, std::string className)
    : Object(runtime, std::move(className), "Form"), m_window(std::make_unique<FormWindow>(*this))
{
}

Form::~Form()
{
    stopTimers();
    // Children first: a windowed control's widget lives inside its container's.
    while (!m_controls.empty())
        m_controls.pop_back();
}

QWidget *Form::window() const
{
    return m_window.get();
}

QWidget *Form::surface() const
{
    return m_window.get();
}

void Form::applySettings(const FormSpec &spec)
{
    m_window->setWindowTitle(QString::fromStdString(spec.caption));
    if (!spec.icon.empty())
        m_window->setWindowIcon(QIcon(QPixmap::fromImage(loadPicture(spec.icon))));
    m_backColour = spec.backColour;
    m_spareColour = spec.spareColour;
    m_width = spec.clientWidth;
    m_height = spec.clientHeight;
    m_window->resize(pixelEdge(spec.clientWidth), pixelEdge(spec.clientHeight));
}

void Form::setHandler(Event event, Handler handler)
{
    (event == Event::Load ? m_loadHandler : m_resizeHandler) = std::move(handler);
}

void Form::raiseLoad()
{
    runtime().dispatch(*this, m_loadHandler);
}

void Form::show()
{
    // Qt's X11 support otherwise drops a size report when a later one is already queued, and a
    // report that comes between one of our size requests and its answer is what shows that the
    // request has overwritten a newer size.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    m_window->winId(); // makes the native window, so its exposure can be watched
    m_window->windowHandle()->installEventFilter(m_window.get());
    m_window->showNormal();
}

void Form::stopTimers()
{
    for (const auto &control : m_controls) {
        if (auto *t = dynamic_cast<Timer *>(control.get()))
            t->stop();
    }
}

Status Form::setBackColor(Colour colour)
{
    return access(Property::BackColor, Access::Set, colour, [&] {
        if (colour != m_backColour) {
            m_backColour = colour;
            m_window->update();
            runtime().moveRepaint().changed(*this);
        }
        return kStatusOk;
    });
}

Status Form::height(float *value) const
{
    return access(Property::Height, Access::Get, 0, [&] {
        *value = m_height;
        return kStatusOk;
    });
}

Status Form::width(float *value) const
{
    return access(Property::Width, Access::Get, 0, [&] {
        *value = m_width;
        return kStatusOk;
    });
}

Status Form::setHeight(float value)
{
    return setOuterDimension(Property::Height, m_height, value);
}

Status Form::setWidth(float value)
{
    return setOuterDimension(Property::Width, m_width, value);
}

// A size change raises Resize during the set, so a handler that sets a size runs nested in itself;
// setting the size the window already has raises nothing.
Status Form::setOuterDimension(Property property, float &dimension, float value)
{
    return access(property, Access::Set, value, [&] {
        if (value != dimension) {
            dimension = value;
            applyOuterSize();
            raiseResize();
        }
        return kStatusOk;
    });
}

QSize Form::frameSize() const
{
    return m_window->frameGeometry().size() - m_window->size();
}

// The outer size in pixels that the window system is asked for: rounded up to whole pixels so that
// a size that was set never comes out smaller, and no larger than any screen, so that a huge size
// does not ask for a window surface that no memory holds.
static int requestedPixels(float twips)
{
    constexpr int kLargestWindowPixels = 8192;
    return std::min(pixelsAtLeast(twips), kLargestWindowPixels);
}

// Asks the window system for the stored outer size. The window keeps its position. A size the
// widget already has sends nothing, and a hidden window's size is only stored for its showing.
void Form::applyOuterSize()
{
    const QSize frame = frameSize();
    const QSize client(std::max(1, requestedPixels(m_width) - frame.width()),
                       std::max(1, requestedPixels(m_height) - frame.height()));
    if (client == m_window->size())
        return;
    if (m_window->isVisible())
        m_sizeRequests.sent(client);
    m_window->resize(client);
}

void Form::raiseResize()
{
    runtime().dispatch(*this, m_resizeHandler);
}

void Form::windowExposed()
{
    if (m_exposed)
        return;
    m_exposed = true;
    const QSize outer = m_window->frameGeometry().size();
    m_width = float(outer.width() * kTwipsPerPixel);
    m_height = float(outer.height() * kTwipsPerPixel);
    raiseResize();
}

// The answer to a request of ours raises nothing: the size stored is the one that was set. Where
// that request has replaced a size that the window system reported after it was sent, the newer
// size, which is stored and has had its Resize, is asked for again.
void Form::windowSystemResized(QSize clientSize)
{
    if (!m_exposed)
        return;
    switch (m_sizeRequests.reported(clientSize)) {
    case SizeRequests::Report::Answer:
        return;
    case SizeRequests::Report::AnswerOverNewerSize:
        applyOuterSize();
        return;
    case SizeRequests::Report::Foreign:
        takeReportedOuterSize(clientSize + frameSize());
        return;
    }
}

// While a request is in flight the window's geometry is not yet the window system's; its answer
// comes as a size report.
void Form::windowSystemMoved()
{
    if (m_exposed && !m_sizeRequests.outstanding())
        takeReportedOuterSize(m_window->frameGeometry().size());
}

// A size that was set reads back as that size until the window system reports another one.
void Form::takeReportedOuterSize(QSize outer)
{
    if (outer.width() == requestedPixels(m_width) && outer.height() == requestedPixels(m_height))
        return;
    m_width = float(outer.width() * kTwipsPerPixel);
    m_height = float(outer.height() * kTwipsPerPixel);
    raiseResize();
}

void Form::paint(const QRegion &dirty) const
{
    QPainter painter(m_window.get());
    paintSurface(painter, dirty, m_backColour, *this);
}

template <class T> T &Form::control(const NamedControl<T> &named) const
{
    if (!named.m_control) {
        named.m_control = find<T>(named.m_name);
        // The handlers name only controls of the layout: a miss is a fault in the program itself.
        if (!named.m_control)
            qFatal("no control named %.*s", int(named.m_name.size()), named.m_name.data());
    }
    return *named.m_control;
}

CheckedForm Form::defaultInstance() const
{
    return CheckedForm(runtime().defaultInstance());
}

CheckedImage Form::image(const NamedControl<ImageControl> &named) const
{
    return CheckedImage(control(named));
}

CheckedTimer Form::timer(const NamedControl<Timer> &named) const
{
    return CheckedTimer(control(named));
}

} // namespace forms
