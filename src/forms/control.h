// Control kinds' common base: windowed controls have a surface of their own, windowless ones are
// painted by their container beneath every windowed child.
#pragma once

#include "layout.h"
#include "object.h"

#include <QRect>
#include <vector>

class QPainter;
class QRegion;
class QWidget;

namespace forms {

class Form;
class WindowlessControl;

class Control : public Object
{
public:
    Control(Form &form, Container &container, const ControlSpec &spec, std::string kind);

    Form &form() const { return m_form; }
    Container &container() const { return m_container; }
    // The position and size as stored; controls that are not shown hold only a design position.
    const TwipsRect &box() const { return m_box; }
    int tabIndex() const { return m_tabIndex; }

protected:
    TwipsRect m_box;

private:
    Form &m_form;
    Container &m_container;
    const int m_tabIndex;
};

// A surface that holds controls: the window's client area or a picture box's inner area.
class Container
{
public:
    virtual ~Container() = default;

    virtual QWidget *surface() const = 0;
    void addWindowless(WindowlessControl &control) { m_windowless.push_back(&control); }
    const std::vector<WindowlessControl *> &windowless() const { return m_windowless; }
    // Paints the windowless children in creation order, later ones in front.
    void paintWindowless(QPainter &painter, const QRegion &dirty) const;
    // Asks for a repaint of pixels of the surface. Pixels under an opaque child surface are left
    // out: repainting there would repaint the child as well, and it shows the same.
    void invalidate(const QRegion &pixels) const;
    // Which of the visible child surfaces `uncovered` takes away: the opaque ones, or all of them.
    enum class ChildSurfaces { Opaque, All };
    // The part of `pixels` that lies on the surface and under none of those child surfaces.
    QRegion uncovered(const QRegion &pixels, ChildSurfaces which) const;

private:
    std::vector<WindowlessControl *> m_windowless;
};

class WindowlessControl : public Control
{
public:
    WindowlessControl(Form &form, Container &container, const ControlSpec &spec, std::string kind);

    QRect pixelBox() const { return pixelRect(m_box); }
    // True when painting sets every pixel of the box to an opaque colour, so nothing under the
    // control shows.
    virtual bool coversBoxOpaquely() const { return false; }
    virtual void paint(QPainter &painter, const QRegion &dirty) const = 0;
};

// A control with a surface of its own, a child of its container's surface that clips its children.
class WindowedControl : public Control
{
public:
    WindowedControl(Form &form, Container &container, const ControlSpec &spec, std::string kind,
                    QWidget *widget);
    ~WindowedControl() override;

    QWidget *widget() const { return m_widget; }

private:
    QWidget *const m_widget;
};

} // namespace forms
