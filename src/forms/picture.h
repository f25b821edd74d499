// Pictures carried in the program's resources, decoded into images for the controls.
#pragma once

#include <QImage>
#include <string>

namespace forms {

// Loads a picture from the program's resources: an uncompressed 24-bit BMP, or an ICO whose
// first image has 8 bits per pixel and a transparency mask. An empty path gives no picture; a
// picture that cannot be read is a fault of the program and throws std::runtime_error.
QImage loadPicture(const std::string &resource);

} // namespace forms
