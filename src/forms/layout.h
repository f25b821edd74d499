// The layout description: the window's settings and one row per control, in creation order.
#pragma once

#include "colour.h"
#include "twips.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

class Container;
class Control;
class Form;
struct ControlSpec;

enum class ControlKind { PictureBox, Label, Image, Timer, Component };

enum class Alignment { Left = 0, Right = 1, Center = 2 };

struct FontSpec
{
    std::string face = "MS Sans Serif";
    float points = 8.0f;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 0;
};

// Makes a control of another component (the common controls) in its container.
using ComponentFactory =
    std::function<std::unique_ptr<Control>(Form &form, Container &container, const ControlSpec &spec)>;

struct ControlSpec
{
    std::string name{};
    ControlKind kind = ControlKind::PictureBox;
    std::string container{}; // empty: the window itself
    TwipsRect box{};         // controls that are not shown store only their design position
    int tabIndex = -1;       // -1: the control has no tab index

    // Label
    std::string caption{};
    FontSpec font{};
    Alignment alignment = Alignment::Left;
    bool opaqueBackground = true;

    // Picture box
    bool border = true;
    // A colour kept with the control that nothing draws with.
    Colour spareColour = 0;

    // Image control: a resource path of the picture.
    std::string picture{};

    // Timer
    int interval = 0;
    bool enabled = true;

    // Component control
    ComponentFactory create{};
};

struct FormSpec
{
    std::string caption{};
    float clientWidth = 0;  // twips
    float clientHeight = 0; // twips
    std::string icon{};     // a resource path
    Colour backColour = kControlSurfaceColour;
    Colour spareColour = 0;
};

} // namespace forms
