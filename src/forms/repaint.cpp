// Painting a container's surface, and repainting the windowless controls that a handler moved.
#include "repaint.h"

#include "control.h"

#include <QColor>

namespace forms {

void paintSurface(QPainter &painter, const QRegion &dirty, Colour ground, const Container &container)
{
    // The ground under an opaque picture would be painted over at once.
    QRegion bare = dirty;
    for (const WindowlessControl *control : container.windowless()) {
        if (control->coversBoxOpaquely())
            bare -= control->pixelBox();
    }
    const QColor colour(red(ground), green(ground), blue(ground));
    paintByRectangle(painter, bare, [&](const QRect &rect) { painter.fillRect(rect, colour); });
    container.paintWindowless(painter, dirty);
}

} // namespace forms
