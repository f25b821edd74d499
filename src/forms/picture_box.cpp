// PictureBox: the control surface, an optional sunken border, and the windowless children.
#include "picture_box.h"

#include "repaint.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace forms {
namespace {

constexpr int kBorderPixels = 2;

// Paints the control surface colour and the container's windowless children.
class PictureBoxSurface : public QWidget
{
public:
    PictureBoxSurface(const Container &container, QWidget *parent) : QWidget(parent), m_container(container)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        paintSurface(painter, event->region(), kControlSurfaceColour, m_container);
    }

private:
    const Container &m_container;
};

// The outer frame of a picture box with a border: a sunken line around the inner surface.
class BorderFrame : public QWidget
{
public:
    BorderFrame() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, QColor(160, 160, 160));
        painter.fillRect(r.adjusted(1, 1, 0, 0), Qt::white);
        painter.fillRect(r.adjusted(1, 1, -1, -1), QColor(105, 105, 105));
    }
};

} // namespace

PictureBox::PictureBox(Form &form, Container &container, const ControlSpec &spec)
    : WindowedControl(form, container, spec, "PictureBox",
                      spec.border ? static_cast<QWidget *>(new BorderFrame)
                                  : new PictureBoxSurface(*this, nullptr)),
      m_border(spec.border), m_spareColour(spec.spareColour),
      m_surface(spec.border ? new PictureBoxSurface(*this, widget()) : widget())
{
    // With a border the inner area, where the children count from, begins inside it.
    if (m_border) {
        m_surface->setGeometry(
            widget()->rect().adjusted(kBorderPixels, kBorderPixels, -kBorderPixels, -kBorderPixels));
        m_surface->show();
    }
}

} // namespace forms
