// ImageControl: a windowless control that draws its picture at the picture's own size.
#pragma once

#include "control.h"

#include <QImage>

namespace forms {

class ImageControl : public WindowlessControl
{
public:
    ImageControl(Form &form, Container &container, const ControlSpec &spec);

    // Property calls. A get gives back the float last written, bit for bit.
    [[nodiscard]] Status top(float *value) const;
    [[nodiscard]] Status setTop(float value);

    const QImage &picture() const { return m_picture; }
    bool coversBoxOpaquely() const override;
    void paint(QPainter &painter, const QRegion &dirty) const override;

private:
    const QImage m_picture;
};

} // namespace forms
