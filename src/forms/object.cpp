// Object: names, reference counts and the common path of every property call.
#include "object.h"

#include "runtime.h"

#include <cfenv>

namespace forms {

std::string_view propertyName(Property property)
{
    switch (property) {
    case Property::BackColor:
        return "BackColor";
    case Property::Height:
        return "Height";
    case Property::Width:
        return "Width";
    case Property::Top:
        return "Top";
    case Property::Enabled:
        return "Enabled";
    }
    return "?";
}

std::string_view accessName(Access access)
{
    return access == Access::Get ? "get" : "set";
}

Object::Object(Runtime &runtime, std::string name, std::string kind)
    : m_runtime(runtime), m_name(std::move(name)), m_kind(std::move(kind))
{
}

Status Object::checkAccess(Property property, Access how, double value) const
{
    return m_runtime.checkAccess(*this, property, how, value);
}

void Object::clearFloatFlags()
{
    // Testing the flags costs far less than clearing them, and after most calls none is set.
    if (std::fetestexcept(FE_ALL_EXCEPT))
        std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace forms
