// Checked handles: counted references whose property calls raise the run-time error on failure,
// so that a handler reads like its algorithm.
#pragma once

#include "form.h"
#include "image_control.h"
#include "run_time_error.h"
#include "timer.h"

namespace forms {

// Turns property calls that return a Status into plain getters and setters. Each call hands its
// status to check() along with the object, the property and the direction of access, so a failure
// is tied to the exact property. A handle holds a counted reference for its own lifetime, and Form
// makes a new one whenever a handler asks for the window or a control.
class CheckedForm
{
public:
    explicit CheckedForm(Form &form) : m_form(form) {}

    float height() const
    {
        float value = 0;
        check(m_form->height(&value), *m_form, Property::Height, Access::Get);
        return value;
    }
    // A value that differs from the stored height runs the Resize handler before this returns.
    void setHeight(float value) { check(m_form->setHeight(value), *m_form, Property::Height, Access::Set); }
    float width() const
    {
        float value = 0;
        check(m_form->width(&value), *m_form, Property::Width, Access::Get);
        return value;
    }
    void setWidth(float value) { check(m_form->setWidth(value), *m_form, Property::Width, Access::Set); }
    void setBackColor(Colour colour)
    {
        check(m_form->setBackColor(colour), *m_form, Property::BackColor, Access::Set);
    }

private:
    Ref<Form> m_form;
};

class CheckedImage
{
public:
    explicit CheckedImage(ImageControl &image) : m_image(image) {}

    float top() const
    {
        float value = 0;
        check(m_image->top(&value), *m_image, Property::Top, Access::Get);
        return value;
    }
    void setTop(float value) { check(m_image->setTop(value), *m_image, Property::Top, Access::Set); }

private:
    Ref<ImageControl> m_image;
};

class CheckedTimer
{
public:
    explicit CheckedTimer(Timer &timer) : m_timer(timer) {}

    void setEnabled(bool on)
    {
        // The control takes the library's own Bool type, so the conversion is kept here.
        check(m_timer->setEnabled(on ? Bool::True : Bool::False), *m_timer, Property::Enabled, Access::Set);
    }

private:
    Ref<Timer> m_timer;
};

} // namespace forms
