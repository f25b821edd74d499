// ImageList: its pictures loaded from the resources, the look-ups, and its layout factory.
#include "image_list.h"

#include "forms/picture.h"

namespace comctl {

// Loads the pictures once, while the control is built, into a list that nothing changes
// afterwards. Both look-ups return pointers into that list, so a result stays valid as long as the
// control lives. The factory holds the settings until a layout creates the control.
ImageList::ImageList(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
                     ImageListSettings settings)
    : forms::Control(form, container, spec, "ImageList"), m_settings(std::move(settings))
{
    // Reads the member because the parameter has been moved from. The size before each insertion
    // gives the index: the first picture gets 1.
    for (const ImageListImage &image : m_settings.images)
        m_images.push_back({int(m_images.size()) + 1, image.key, forms::loadPicture(image.picture)});
}

const ComponentDescription &ImageList::description()
{
    static const ComponentDescription kDescription{
        .file = "MSCOMCTL.OCX",
        .progId = "MSComctlLib.ImageList",
        .className = "ImageList",
    };
    return kDescription;
}

const ImageList::Image *ImageList::image(int index) const
{
    // With three images, 0 and 4 give nullptr and 3 reads element 2.
    if (index < 1 || index > int(m_images.size()))
        return nullptr;
    return &m_images[std::size_t(index) - 1];
}

const ImageList::Image *ImageList::image(std::string_view key) const
{
    // Searches in index order, so of duplicate keys the lowest index wins.
    for (const Image &image : m_images) {
        if (image.key == key)
            return &image;
    }
    return nullptr;
}

forms::ComponentFactory imageList(ImageListSettings settings)
{
    return [settings = std::move(settings)](forms::Form &form, forms::Container &container,
                                            const forms::ControlSpec &spec) {
        // Copies the captured settings, so one factory can create several controls.
        return std::make_unique<ImageList>(form, container, spec, settings);
    };
}

} // namespace comctl
