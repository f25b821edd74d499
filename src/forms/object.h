// Object: the named, reference-counted base of the window and every control.
#pragma once

#include "status.h"

#include <cassert>
#include <string>

namespace forms {

class Runtime;

class Object
{
public:
    Object(Runtime &runtime, std::string name, std::string kind);
    virtual ~Object() = default;
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    const std::string &name() const { return m_name; }
    // The kind of object, as the error box names it ("Form", "Image", "Timer" ...).
    const std::string &kind() const { return m_kind; }
    Runtime &runtime() const { return m_runtime; }

    void addRef() const { ++m_references; }
    void release() const
    {
        assert(m_references > 0);
        --m_references;
    }
    // Counted references held by handlers right now; the owner itself holds none.
    int references() const { return m_references; }

protected:
    // Runs one property call: the runtime's test seam first, then the call itself. The float unit's
    // flags are cleared afterwards, so a handler's error test sees only its own arithmetic.
    template <class Body> Status access(Property property, Access how, double value, Body &&body) const;

private:
    Status checkAccess(Property property, Access how, double value) const;
    static void clearFloatFlags();

    Runtime &m_runtime;
    const std::string m_name;
    const std::string m_kind;
    mutable int m_references = 0;
};

// A counted reference: adds one on construction, releases it when it goes out of scope, also when
// a run-time error unwinds the handler that holds it.
template <class T> class Ref
{
public:
    explicit Ref(T &object) : m_object(&object) { m_object->addRef(); }
    Ref(const Ref &other) : m_object(other.m_object) { m_object->addRef(); }
    Ref &operator=(const Ref &) = delete;
    ~Ref() { m_object->release(); }

    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }

private:
    T *const m_object;
};

template <class Body> Status Object::access(Property property, Access how, double value, Body &&body) const
{
    Status status = checkAccess(property, how, value);
    if (!failed(status))
        status = body();
    clearFloatFlags();
    return status;
}

} // namespace forms
