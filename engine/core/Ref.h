// Weak handle to an engine object: resolves through the instance id on every use and reads as null once
// the object has been freed. Never keep the resolved pointer across a frame. What runs on behalf of an
// object (routines, tasks, delegates, callbacks) is held by an Owner instead, which also counts an
// object whose destroy is pending as gone.
#pragma once

#include <type_traits>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* obj) : id_(obj ? static_cast<const Object*>(obj)->GetInstanceID() : 0) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    static Ref FromId(InstanceId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* Get() const {
        Object* obj = Object::Find(id_);
        return ObjectCast<T>(obj);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    InstanceId id() const { return id_; }
    void Reset() { id_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNull(); }

private:
    InstanceId id_ = 0;
};

}  // namespace engine
