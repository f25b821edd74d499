// Status codes, property names and access kinds shared by every property call of the runtime.
#pragma once

#include <cstdint>
#include <string_view>

namespace forms {

// The result of a property call: below zero is a failure, zero or above is success.
using Status = std::int32_t;

constexpr Status kStatusOk = 0;
// What an injected fault reports unless the test names another status.
constexpr Status kStatusUnexpected = static_cast<Status>(0x8000FFFFu);

[[nodiscard]] constexpr bool failed(Status status)
{
    return status < 0;
}

// The runtime's Boolean: True is -1, False is 0.
enum class Bool : std::int16_t { False = 0, True = -1 };

enum class Access { Get, Set };

// The properties that the runtime's property calls expose.
enum class Property { BackColor, Height, Width, Top, Enabled };

[[nodiscard]] std::string_view propertyName(Property property);
[[nodiscard]] std::string_view accessName(Access access);

} // namespace forms
