// PictureBox: a windowed control that contains other controls and clips them to its inner area.
#pragma once

#include "control.h"

namespace forms {

class PictureBox : public WindowedControl, public Container
{
public:
    PictureBox(Form &form, Container &container, const ControlSpec &spec);

    QWidget *surface() const override { return m_surface; }
    bool hasBorder() const { return m_border; }
    Colour spareColour() const { return m_spareColour; }

private:
    const bool m_border;
    const Colour m_spareColour;
    QWidget *const m_surface;
};

} // namespace forms
