// Painting a container's surface, and repainting the windowless controls that a handler moved.
#pragma once

#include "colour.h"

class QPainter;
class QRegion;

namespace forms {

class Container;

// Paints the dirty part of a surface: its ground colour wherever no opaque picture covers it, then
// the windowless controls.
void paintSurface(QPainter &painter, const QRegion &dirty, Colour ground, const Container &container);

} // namespace forms
