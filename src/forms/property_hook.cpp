// The fault injector: counts accesses per object and property and fails the chosen occurrence.
#include "property_hook.h"

#include "object.h"

namespace forms {

void FaultInjector::failOn(std::string object, Property property, Access access, int occurrence,
                           Status status)
{
    m_faults.push_back({std::move(object), property, access, occurrence, status});
}

Status FaultInjector::onAccess(const Object &object, Property property, Access access, double value)
{
    Status status = kStatusOk;
    for (Fault &fault : m_faults) {
        if (fault.remaining > 0 && fault.object == object.name() && fault.property == property &&
            fault.access == access && --fault.remaining == 0)
            status = fault.status;
    }
    m_log.push_back({object.name(), property, access, value, failed(status)});
    return status;
}

} // namespace forms
