// A callback that compares equal to another made for the same object and member function, so callback
// lists can find, move and remove entries. A bound lambda equals only copies of itself. When the target
// is an engine object, a destroyed target makes the delegate read as null: it is skipped, never called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Binds `obj` and the member function M: Delegate<void()>::Bind<&Foo::Bar>(this).
    template <auto M, class T>
    static Delegate Bind(T* obj) {
        Delegate d;
        d.target_ = obj;
        d.key_ = reinterpret_cast<const void*>(&Thunk<M, T>);
        d.invoke_ = &Thunk<M, T>;
        if constexpr (std::is_base_of_v<Object, T>) {
            d.ownerId_ = obj ? static_cast<const Object*>(obj)->GetInstanceID() : 0;
        }
        return d;
    }

    // Wraps a free callable; each call of this function makes a new identity.
    template <class F>
    static Delegate FromLambda(F&& fn, const Object* owner = nullptr) {
        Delegate d;
        d.fn_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(fn));
        d.key_ = d.fn_.get();
        d.ownerId_ = owner ? owner->GetInstanceID() : 0;
        return d;
    }

    // Null when empty, or when its engine-object target has been freed or is being destroyed.
    bool IsNull() const {
        if (!key_) return true;
        if (ownerId_ == 0) return false;
        const Object* o = Object::Find(ownerId_);
        return o == nullptr || o->IsDestroyRequested();
    }
    explicit operator bool() const { return !IsNull(); }

    R operator()(Args... args) const {
        if (fn_) return (*fn_)(std::forward<Args>(args)...);
        return invoke_(target_, std::forward<Args>(args)...);
    }
    // Calls only when not null; answers whether it called.
    bool InvokeIfAlive(Args... args) const {
        if (IsNull()) return false;
        (*this)(std::forward<Args>(args)...);
        return true;
    }

    const void* target() const { return target_; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.target_ == b.target_ && a.key_ == b.key_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.IsNull(); }

private:
    template <auto M, class T>
    static R Thunk(void* target, Args... args) {
        return (static_cast<T*>(target)->*M)(std::forward<Args>(args)...);
    }

    void* target_ = nullptr;
    const void* key_ = nullptr;
    R (*invoke_)(void*, Args...) = nullptr;
    std::shared_ptr<std::function<R(Args...)>> fn_;
    InstanceId ownerId_ = 0;
};

using Action = Delegate<void()>;

}  // namespace engine
