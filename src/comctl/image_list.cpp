// ImageList: the control and its layout factory.
#include "image_list.h"

namespace comctl {

ImageList::ImageList(forms::Form &form, forms::Container &container, const forms::ControlSpec &spec,
                     ImageListSettings settings)
    : forms::Control(form, container, spec, "ImageList"), m_settings(std::move(settings))
{
}

forms::ComponentFactory imageList(ImageListSettings settings)
{
    return [settings](forms::Form &form, forms::Container &container, const forms::ControlSpec &spec) {
        return std::make_unique<ImageList>(form, container, spec, settings);
    };
}

} // namespace comctl
