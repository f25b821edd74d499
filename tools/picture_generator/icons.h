// Draws the two icons: the window icon (a small blue bar chart) and the toolbar's exit symbol.
#pragma once

#include "stored_forms.h"

namespace korvanta::pictures {

IndexedIcon drawWindowIcon();
IndexedIcon drawToolbarExitImage();

} // namespace korvanta::pictures
