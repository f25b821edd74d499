// Pictures carried in the program's resources, loaded into images for the controls.
#pragma once

#include <QImage>
#include <string>

namespace forms {

// Loads a BMP or ICO picture from the program's resources. An empty path gives no picture; a
// picture that cannot be read is a fault of the program and throws std::runtime_error.
QImage loadPicture(const std::string &resource);

} // namespace forms
