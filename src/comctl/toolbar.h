// Toolbar: a row of buttons with a caption below an image row, bound to an image list by name.
#pragma once

#include "forms/control.h"

#include <string>
#include <vector>

namespace comctl {

struct ToolbarButton
{
    std::string caption{}; // an ampersand marks the access letter
    bool enabled = true;
    bool visible = true;
};

struct ToolbarSettings
{
    int buttonWidth = 0;     // hundredths of a millimetre
    int buttonHeight = 0;    // hundredths of a millimetre
    std::string imageList{}; // the name of the window's image list
    std::vector<ToolbarButton> buttons{};
};

class Toolbar : public forms::WindowedControl
{
public:
    Toolbar(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
            ToolbarSettings settings);

    const ToolbarSettings &settings() const { return m_settings; }

private:
    const ToolbarSettings m_settings;
};

// The layout's factory for a toolbar with these settings.
forms::ComponentFactory toolbar(ToolbarSettings settings);

} // namespace comctl
