// The two typefaces drawn into the pictures, loaded from Debian package files by path so that the
// pictures do not depend on what the machine's font configuration happens to pick.
#pragma once

#include <QFont>
#include <QString>

namespace korvanta::pictures {

// Loads the font files; throws std::runtime_error when one is missing.
void loadPictureFonts();

// Plain sans-serif for titles and captions: capitals 11 pixels high.
QFont captionFont();

// Small bold sans-serif for model names and figures, sized by the pixel height of its digits.
QFont figureFont(int digitHeight);

} // namespace korvanta::pictures
