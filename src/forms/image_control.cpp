// ImageControl: painting and the Top property, which repaints only the rectangles that changed.
#include "image_control.h"

#include "picture.h"
#include "repaint.h"
#include "runtime.h"

#include <QPainter>
#include <bit>
#include <cstdint>

namespace forms {

ImageControl::ImageControl(Form &form, Container &container, const ControlSpec &spec)
    : WindowlessControl(form, container, spec, "Image"), m_picture(loadPicture(spec.picture))
{
}

Status ImageControl::top(float *value) const
{
    return access(Property::Top, Access::Get, 0, [&] {
        *value = m_box.top;
        return kStatusOk;
    });
}

Status ImageControl::setTop(float value)
{
    return access(Property::Top, Access::Set, value, [&] {
        // The same value, bit for bit, changes nothing.
        if (std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(m_box.top))
            return kStatusOk;
        const QRect before = pixelBox();
        m_box.top = value;
        const QRect after = pixelBox();
        // A move smaller than a pixel repaints nothing.
        if (after != before)
            runtime().moveRepaint().moved(*this, before, after);
        return kStatusOk;
    });
}

bool ImageControl::coversBoxOpaquely() const
{
    return m_picture.format() == QImage::Format_RGB32 && m_picture.size() == pixelBox().size();
}

void ImageControl::paint(QPainter &painter, const QRegion &dirty) const
{
    const QRect box = pixelBox();
    paintByRectangle(painter, dirty & box,
                     [&](const QRect &) { painter.drawImage(box.topLeft(), m_picture); });
}

} // namespace forms
