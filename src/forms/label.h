// Label: a windowless control that draws a one-line text on its container's surface.
#pragma once

#include "control.h"

#include <QFont>

namespace forms {

class Label : public WindowlessControl
{
public:
    Label(Form &form, Container &container, const ControlSpec &spec);

    const std::string &caption() const { return m_caption; }
    const FontSpec &fontSpec() const { return m_fontSpec; }
    const QFont &font() const { return m_font; }
    Alignment alignment() const { return m_alignment; }
    bool opaqueBackground() const { return m_opaqueBackground; }

    void paint(QPainter &painter, const QRegion &dirty) const override;

private:
    const std::string m_caption;
    const FontSpec m_fontSpec;
    const QFont m_font;
    const Alignment m_alignment;
    const bool m_opaqueBackground;
};

// The font for a font description, its pixel size fixed from the 96-dpi twips grid so that the
// layout does not depend on the display's resolution.
QFont makeFont(const FontSpec &spec);

} // namespace forms
