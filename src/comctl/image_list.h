// ImageList: holds images of one size for other controls, each found by index or key; never shown.
#pragma once

#include "component.h"
#include "forms/colour.h"
#include "forms/control.h"

#include <QImage>
#include <string>
#include <string_view>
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
    struct Image
    {
        int index;
        std::string key;
        QImage picture;
    };

    ImageList(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
              ImageListSettings settings);

    static const ComponentDescription &description();

    const ImageListSettings &settings() const { return m_settings; }
    // The image at an index counted from 1, or nullptr.
    const Image *image(int index) const;
    // The image with this key, or nullptr; keys match exactly.
    const Image *image(std::string_view key) const;

private:
    const ImageListSettings m_settings;
    std::vector<Image> m_images;
};

forms::ComponentFactory imageList(ImageListSettings settings);

} // namespace comctl
