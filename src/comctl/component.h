// ComponentDescription: what the program keeps about each common control: its file, ProgID, class
// name and the standard properties it names.
#pragma once

#include <string_view>
#include <vector>

namespace comctl {

enum class PropertyType { Boolean, Enumeration };

struct ComponentProperty
{
    std::string_view name;
    PropertyType type;
    int dispatchId;

    bool operator==(const ComponentProperty &) const = default;
};

struct ComponentDescription
{
    std::string_view file;
    std::string_view progId;
    std::string_view className;
    std::vector<ComponentProperty> properties{};
};

} // namespace comctl
