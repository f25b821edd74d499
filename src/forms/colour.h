// Colour: a 24-bit RGB value, red in the low byte, green in the next, blue in the third.
#pragma once

#include <cstdint>

namespace forms {

using Colour = std::uint32_t;

// The colour function.
[[nodiscard]] constexpr Colour rgb(int red, int green, int blue)
{
    return Colour(red & 0xFF) | Colour(green & 0xFF) << 8 | Colour(blue & 0xFF) << 16;
}

constexpr int red(Colour colour)
{
    return int(colour & 0xFF);
}
constexpr int green(Colour colour)
{
    return int(colour >> 8 & 0xFF);
}
constexpr int blue(Colour colour)
{
    return int(colour >> 16 & 0xFF);
}

// The platform's standard colours for control surfaces and control text.
constexpr Colour kControlSurfaceColour = rgb(240, 240, 240);
constexpr Colour kControlTextColour = rgb(0, 0, 0);

// A reference to one of the system's colours, resolved when drawn.
constexpr Colour systemColour(int index)
{
    return 0x80000000u | Colour(index);
}
constexpr Colour kSystemWindowBackground = systemColour(5);

} // namespace forms
