// Pictures carried in the program's resources, decoded into images for the controls.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace forms {

// Loads a picture from the program's resources, its format named by its suffix: a 24-bit BMP
// (".bmp"), or an ICO (".ico") whose first image has 8 bits a pixel and a transparency mask. An
// empty path gives no picture; a picture that cannot be read is a fault of the program and throws
// std::runtime_error.
QImage loadPicture(const std::string &resource);

// Decodes the bytes of a picture of the given format, "bmp" or "ico": bitmaps as RGB32, icons as
// ARGB32_Premultiplied. Throws std::runtime_error naming the picture by `name` when they cannot be
// decoded.
QImage decodePicture(const QByteArray &data, const QByteArray &format, const std::string &name);

} // namespace forms
