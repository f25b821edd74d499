// ImageList: holds images of one size for other controls; never shown.
#pragma once

#include "forms/colour.h"
#include "forms/control.h"

#include <string>
#include <vector>

namespace comctl {

struct ImageListImage
{
    std::string key{};
    std::string picture{}; // a resource path
};

struct ImageListSettings
{
    int imageWidth = 16;  // pixels
    int imageHeight = 16; // pixels
    forms::Colour maskColour = 0;
    bool useMaskColour = false;
    forms::Colour backColour = 0;
    std::vector<ImageListImage> images{}; // index 1 first
};

class ImageList : public forms::Control
{
public:
    ImageList(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
              ImageListSettings settings);

    const ImageListSettings &settings() const { return m_settings; }

private:
    const ImageListSettings m_settings;
};

forms::ComponentFactory imageList(ImageListSettings settings);

} // namespace comctl
