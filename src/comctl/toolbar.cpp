// Toolbar: its surface, button cells and captions, the lazy binding to its image list and its events.
#include "toolbar.h"

#include "forms/colour.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/runtime.h"
#include "image_list.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace comctl {
namespace {

// Space above each button's image row, in pixels.
constexpr int kImageRowTop = 1;

QColor toQColor(forms::Colour colour)
{
    return QColor(forms::red(colour), forms::green(colour), forms::blue(colour));
}

// Flat: the captions stand on the control surface with no button edges, and neither the pointer
// nor a press changes the look. The control takes no focus and shows no tooltip.
class ToolbarSurface : public QWidget
{
public:
    explicit ToolbarSurface(const Toolbar &toolbar) : m_toolbar(toolbar)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_toolbar.paint(painter);
    }
    void mousePressEvent(QMouseEvent *event) override { handled(event, ToolbarEvent::MouseDown); }
    void mouseMoveEvent(QMouseEvent *event) override { handled(event, ToolbarEvent::MouseMove); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        handled(event, ToolbarEvent::MouseUp);
        if (rect().contains(event->position().toPoint()))
            m_toolbar.raise(ToolbarEvent::Click);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override { handled(event, ToolbarEvent::DblClick); }

private:
    // The toolbar keeps its pointer events: none reaches the strip or the window behind it.
    void handled(QMouseEvent *event, ToolbarEvent raised)
    {
        event->accept();
        m_toolbar.raise(raised);
    }

    const Toolbar &m_toolbar;
};

} // namespace

Toolbar::Toolbar(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
                 ToolbarSettings settings)
    : forms::WindowedControl(form, container, spec, "Toolbar", new ToolbarSurface(*this)),
      m_settings(std::move(settings)), m_captionFont(forms::makeFont(forms::FontSpec{}))
{
}

const ComponentDescription &Toolbar::description()
{
    static const ComponentDescription kDescription{
        .file = "MSCOMCTL.OCX",
        .progId = "MSComctlLib.Toolbar",
        .className = "Toolbar",
        .properties = {{"Enabled", PropertyType::Boolean, -514},
                       {"BorderStyle", PropertyType::Enumeration, -504}},
    };
    return kDescription;
}

const ImageList *Toolbar::imageList() const
{
    if (!m_imageList)
        m_imageList = form().find<ImageList>(m_settings.imageList);
    return m_imageList;
}

int Toolbar::buttonWidthPixels() const
{
    return forms::pixelEdge(twipsFromHundredthsOfMillimetre(m_settings.buttonWidth));
}

int Toolbar::buttonHeightPixels() const
{
    return forms::pixelEdge(twipsFromHundredthsOfMillimetre(m_settings.buttonHeight));
}

QRect Toolbar::buttonRect(int index) const
{
    return QRect((index - 1) * buttonWidthPixels(), 0, buttonWidthPixels(), buttonHeightPixels());
}

void Toolbar::raise(ToolbarEvent event) const
{
    const forms::Handler &handler = m_settings.events.at(std::size_t(event));
    if (handler)
        runtime().dispatch(form(), handler);
}

// Each caption stands centred below its button's image row, which is as high as the bound image
// list's images.
void Toolbar::paint(QPainter &painter) const
{
    painter.fillRect(widget()->rect(), toQColor(forms::kControlSurfaceColour));
    const ImageList *images = imageList();
    const int captionTop = kImageRowTop + (images ? images->settings().imageHeight : 0);
    painter.setFont(m_captionFont);
    painter.setPen(toQColor(forms::kControlTextColour));
    for (std::size_t i = 0; i < m_settings.buttons.size(); ++i) {
        const QRect cell = buttonRect(int(i) + 1);
        const QRect captionBox(cell.left(), cell.top() + captionTop, cell.width(),
                               cell.height() - captionTop);
        painter.drawText(captionBox,
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         QString::fromStdString(m_settings.buttons[i].caption));
    }
}

forms::ComponentFactory toolbar(ToolbarSettings settings)
{
    return [settings = std::move(settings)](forms::Form &form, forms::Container &container,
                                            const forms::ControlSpec &spec) {
        return std::make_unique<Toolbar>(form, container, spec, settings);
    };
}

} // namespace comctl
