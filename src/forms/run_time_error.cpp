// The error raise, the float error raise and the messages the error box shows for them.
#include "run_time_error.h"

#include "object.h"

#include <cfenv>
#include <cstdio>
#include <string>

namespace forms {
namespace {

std::string describe(Status status, const Object &object, Property property, Access access)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    return "Run-time error " + std::to_string(status) + " (" + code +
           "): " + (access == Access::Get ? "reading " : "setting ") + std::string(propertyName(property)) +
           " of " + object.name() + " (" + object.kind() + ") failed.";
}

} // namespace

RunTimeError::RunTimeError(Status status, const Object &object, Property property, Access access)
    : std::runtime_error(describe(status, object, property, access))
{
}

RunTimeError::RunTimeError()
    : std::runtime_error("Run-time error: floating-point overflow or invalid operation."), m_floatError(true)
{
}

void raiseError(Status status, const Object &object, Property property, Access access)
{
    throw RunTimeError(status, object, property, access);
}

void raiseFloatError()
{
    throw RunTimeError();
}

float subtractChecked(float minuend, float subtrahend)
{
    // volatile keeps the subtraction in place before the flag test.
    volatile float difference = minuend - subtrahend;
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        raiseFloatError();
    return difference;
}

} // namespace forms
