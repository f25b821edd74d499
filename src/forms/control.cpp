// Control bases and the container's painting of its windowless children.
#include "control.h"

#include "form.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace forms {

// Places controls on their container's surface and works out which pixels need painting.
// Windowless controls register with the container, which paints them in that order; windowed ones
// get a child widget. Repaint requests go through uncovered(), which cuts away the areas that
// child widgets hide.
Control::Control(Form &form, Container &container, const ControlSpec &spec, std::string kind)
    : Object(form.runtime(), spec.name, std::move(kind)), m_box(spec.box), m_form(form),
      m_container(container), m_tabIndex(spec.tabIndex)
{
}

void Container::paintWindowless(QPainter &painter, const QRegion &dirty) const
{
    for (const WindowlessControl *control : m_windowless) {
        if (dirty.intersects(control->pixelBox()))
            control->paint(painter, dirty);
    }
}

void Container::invalidate(const QRegion &pixels) const
{
    const QRegion shown = uncovered(pixels, ChildSurfaces::Opaque);
    if (!shown.isEmpty())
        surface()->update(shown);
}

QRegion Container::uncovered(const QRegion &pixels, ChildSurfaces which) const
{
    const QWidget *const widget = surface();
    QRegion open = pixels & widget->rect();
    for (const QObject *object : widget->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        // Children that are windows of their own are skipped, since their geometry is not in this
        // surface's coordinates.
        if (child && !child->isWindow() && child->isVisible() &&
            (which == ChildSurfaces::All || child->testAttribute(Qt::WA_OpaquePaintEvent)))
            open -= child->geometry();
    }
    return open;
}

WindowlessControl::WindowlessControl(Form &form, Container &container, const ControlSpec &spec,
                                     std::string kind)
    : Control(form, container, spec, std::move(kind))
{
    container.addWindowless(*this);
}

WindowedControl::WindowedControl(Form &form, Container &container, const ControlSpec &spec, std::string kind,
                                 QWidget *widget)
    : Control(form, container, spec, std::move(kind)), m_widget(widget)
{
    // The parent comes first: geometry is relative to it, and setParent() hides the widget, hence
    // the show() afterwards.
    m_widget->setParent(container.surface());
    m_widget->setGeometry(pixelRect(m_box));
    m_widget->show();
}

WindowedControl::~WindowedControl()
{
    // Must run before the container's widget goes, as Qt deletes child widgets with their parent;
    // ~Form() therefore removes controls from last to first.
    delete m_widget;
}

} // namespace forms
