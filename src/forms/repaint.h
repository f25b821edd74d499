// Painting a container's surface, and repainting the windowless controls that a handler moved.
#pragma once

#include "colour.h"

#include <QPainter>
#include <QRegion>

namespace forms {

class Container;

// Paints a region one rectangle at a time, the painter clipped to each. Under a rectangular clip
// Qt's raster engine copies an image of the backing store's format row by row, or fills, on this
// thread; under a clip of several rectangles it blends spans instead and hands batches of 96 rows
// or more to its thread pool, which costs more than the copy.
template <class Paint> void paintByRectangle(QPainter &painter, const QRegion &region, Paint &&paint)
{
    for (const QRect &rect : region) {
        painter.setClipRect(rect);
        paint(rect);
    }
    painter.setClipping(false);
}

// Paints the dirty part of a surface: its ground colour wherever no opaque picture covers it, then
// the windowless controls.
void paintSurface(QPainter &painter, const QRegion &dirty, Colour ground, const Container &container);

} // namespace forms
