// Toolbar: a row of buttons with a caption below an image row, bound to an image list by name.
#pragma once

#include "component.h"
#include "forms/control.h"
#include "forms/project.h"

#include <QFont>
#include <array>
#include <string>
#include <vector>

class QPainter;

namespace comctl {

class ImageList;

// Hundredths of a millimetre to whole twips, to the nearest: 2540 of them make an inch of 1440 twips.
constexpr int twipsFromHundredthsOfMillimetre(int hundredths)
{
    return (hundredths * 1440 + 1270) / 2540;
}

struct ToolbarButton
{
    std::string caption{}; // an ampersand marks the access letter
    bool enabled = true;
    bool visible = true;
};

// The events the toolbar raises from the pointer. The window's table has an entry for each of the
// control's events, these among them.
enum class ToolbarEvent { Click, DblClick, MouseDown, MouseMove, MouseUp };
constexpr std::size_t kToolbarEventCount = 24;
using ToolbarEventTable = std::array<forms::Handler, kToolbarEventCount>;

struct ToolbarSettings
{
    int buttonWidth = 0;     // hundredths of a millimetre
    int buttonHeight = 0;    // hundredths of a millimetre
    std::string imageList{}; // the name of the window's image list
    std::vector<ToolbarButton> buttons{};
    ToolbarEventTable events{}; // an empty entry runs nothing
};

class Toolbar : public forms::WindowedControl
{
public:
    Toolbar(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
            ToolbarSettings settings);

    static const ComponentDescription &description();

    const ToolbarSettings &settings() const { return m_settings; }
    // The image list named in the settings, looked up on the window at the first use after it exists,
    // so that it may be created after the toolbar; nullptr while the window has none of that name.
    const ImageList *imageList() const;

    int buttonWidthPixels() const;
    int buttonHeightPixels() const;
    // The button's cell on the toolbar's surface, in pixels; buttons count from 1.
    QRect buttonRect(int index) const;
    const QFont &captionFont() const { return m_captionFont; }

    // Runs the window's handler for one of the toolbar's events, if there is one.
    void raise(ToolbarEvent event) const;
    void paint(QPainter &painter) const;

private:
    const ToolbarSettings m_settings;
    const QFont m_captionFont;
    mutable const ImageList *m_imageList = nullptr;
};

// The layout's factory for a toolbar with these settings.
forms::ComponentFactory toolbar(ToolbarSettings settings);

} // namespace comctl
