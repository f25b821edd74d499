// Picture loading from the Qt resource system.
#include "picture.h"

#include <stdexcept>

namespace forms {

QImage loadPicture(const std::string &resource)
{
    if (resource.empty())
        return {};
    QImage image(QString::fromStdString(resource));
    if (image.isNull())
        throw std::runtime_error("cannot load the picture " + resource);
    // Icons keep their mask as alpha; bitmaps are opaque and blit fastest as RGB32.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace forms
