#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

// A generational reference to an engine object. It never owns its target and tests false once
// the target has been destroyed, so "a missing reference ends the operation" is `if (!ref)
// return;`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null when the target is gone. The cast is checked in debug builds.
    T* Get() const {
        Object* o = ObjectTable::Get(handle);
        assert(!o || dynamic_cast<T*>(o));
        return static_cast<T*>(o);
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing a missing reference");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    Handle GetHandle() const { return handle; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Handle handle;
};
