// Painting a container's surface, and repainting the windowless controls that a handler moved.
#pragma once

#include "colour.h"

#include <QPainter>
#include <QRegion>
#include <QSize>
#include <vector>

namespace forms {

class Container;
class WindowlessControl;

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

// Repaints the windowless controls that move. A handler's moves are collected and repainted when it
// returns: where all of a surface's moved controls moved by the same offset and nothing that stands
// still lies among them, the painted pixels are copied and only what the copy uncovers is painted;
// otherwise, and for a move outside any handler, the old and new boxes are repainted.
class MoveRepaint
{
public:
    // The runtime opens a collection for each outermost handler run and repaints what it holds
    // when the run ends, a run-time error included: a paint between a move and its copy would
    // copy pixels that are already moved.
    void open() { m_collecting = true; }
    void repaintCollected();

    void moved(const WindowlessControl &control, const QRect &from, const QRect &to);
    // Something else of the container's surface changes: its moves are not copied.
    void changed(const Container &container);

private:
    struct Move
    {
        const WindowlessControl *control = nullptr;
        QRect from;
        QRect to;
        QSize surfaceSize; // when the control moved
    };
    void repaint(const Container &container) const;
    bool copy(const Container &container) const;

    std::vector<Move> m_moves;
    std::vector<const Container *> m_changed;
    bool m_collecting = false;
};

} // namespace forms
