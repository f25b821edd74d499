// The test seam on property calls: a hook sees every access first and may make it fail.
#pragma once

#include "status.h"

#include <string>
#include <vector>

namespace forms {

class Object;

class PropertyHook
{
public:
    virtual ~PropertyHook() = default;
    // Called before the access is carried out; a failing status makes the call fail with it.
    // `value` is the value a set writes (0 for a get).
    virtual Status onAccess(const Object &object, Property property, Access access, double value) = 0;
};

// One access as the fault injector records it.
struct AccessRecord
{
    std::string object;
    Property property;
    Access access;
    double value;
    bool failed;

    bool operator==(const AccessRecord &) const = default;
};

// Records every property access and fails the chosen ones.
class FaultInjector : public PropertyHook
{
public:
    // Fails the `occurrence`-th (from 1) access of `property` on `object`, counted from now.
    void failOn(std::string object, Property property, Access access, int occurrence = 1,
                Status status = kStatusUnexpected);

    Status onAccess(const Object &object, Property property, Access access, double value) override;

    const std::vector<AccessRecord> &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    struct Fault
    {
        std::string object;
        Property property;
        Access access;
        int remaining;
        Status status;
    };
    std::vector<Fault> m_faults;
    std::vector<AccessRecord> m_log;
};

} // namespace forms
