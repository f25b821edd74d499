// Draws the three indicator panels: one design, with each line's figures and red marks.
#pragma once

#include <QImage>

namespace korvanta::pictures {

// Line 1, 2 or 3.
QImage drawIndicatorPanel(int line);

} // namespace korvanta::pictures
