// The run-time error: what a failed property call or a float error raises out of a handler.
#pragma once

#include "status.h"

#include <stdexcept>

namespace forms {

class Object;

class RunTimeError : public std::runtime_error
{
public:
    // A property call that reported a failing status.
    RunTimeError(Status status, const Object &object, Property property, Access access);
    // A float error: invalid operation, division by zero or overflow.
    RunTimeError();

    bool isFloatError() const { return m_floatError; }

private:
    bool m_floatError = false;
};

// The error raise: leaves the handler at once with the failing status and the access that failed.
[[noreturn]] void raiseError(Status status, const Object &object, Property property, Access access);

// The float error raise.
[[noreturn]] void raiseFloatError();

// Raises the run-time error when a property call has failed.
inline void check(Status status, const Object &object, Property property, Access access)
{
    if (failed(status))
        raiseError(status, object, property, access);
}

// Single-precision subtraction followed by the float unit's error test; a set invalid-operation,
// division-by-zero or overflow flag goes to the float error raise.
[[nodiscard]] float subtractChecked(float minuend, float subtrahend);

} // namespace forms
