// Toolbar: the control and its layout factory.
#include "toolbar.h"

#include <QWidget>

namespace comctl {

Toolbar::Toolbar(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
                 ToolbarSettings settings)
    : forms::WindowedControl(form, container, spec, "Toolbar", new QWidget), m_settings(std::move(settings))
{
}

forms::ComponentFactory toolbar(ToolbarSettings settings)
{
    return [settings](forms::Form &form, forms::Container &container, const forms::ControlSpec &spec) {
        return std::make_unique<Toolbar>(form, container, spec, settings);
    };
}

} // namespace comctl
