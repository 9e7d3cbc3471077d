// A callback that compares equal to another made for the same object and member function, so callback
// lists can find, move and remove entries. A bound lambda equals only copies of itself. Every delegate
// has an owner (the bound engine object, or one given): once the owner is gone (freed or its destroy
// pending) the delegate reads as null and is skipped, never called. Owner::None() only for managers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Owner.h"
#include "engine/log/Log.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Binds `obj` and the member function M: Delegate<void()>::Bind<&Foo::Bar>(this). The owner is `obj`
    // itself, found through a cross-cast when T is an interface; a target that is no engine object
    // needs its owner given (the overload below).
    template <auto M, class T>
    static Delegate Bind(T* obj) {
        return Bind<M>(obj, OwnerOf(obj));
    }
    template <auto M, class T>
    static Delegate Bind(T* obj, Owner owner) {
        Delegate d(owner);
        d.target_ = const_cast<std::remove_const_t<T>*>(obj);
        d.key_ = reinterpret_cast<const void*>(&Thunk<M, T>);
        d.invoke_ = &Thunk<M, T>;
        return d;
    }

    // Wraps a free callable owned by `owner`; each call of this function makes a new identity.
    template <class F>
    static Delegate FromLambda(F&& fn, Owner owner) {
        Delegate d(owner);
        d.fn_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(fn));
        d.key_ = d.fn_.get();
        return d;
    }

    // Null when empty, or when its owner has been freed or is being destroyed.
    bool IsNull() const { return !key_ || owner_.Gone(); }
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
    const Owner& owner() const { return owner_; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.target_ == b.target_ && a.key_ == b.key_; }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.IsNull(); }

private:
    explicit Delegate(Owner owner) : owner_(owner) {}

    template <auto M, class T>
    static R Thunk(void* target, Args... args) {
        return (static_cast<T*>(target)->*M)(std::forward<Args>(args)...);
    }

    template <class T>
    static Owner OwnerOf(T* obj) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return Owner(obj);
        } else {
            static_assert(std::is_polymorphic_v<T>,
                          "Delegate::Bind: the target is no engine object; give its owner: Bind<M>(obj, o)");
            const Object* engineObject = dynamic_cast<const Object*>(obj);
            ENGINE_ASSERT(engineObject || !obj,
                          "Delegate::Bind: the target is no engine object; give its owner: "
                          "Bind<M>(obj, owner), or Owner::None() for a persistent manager");
            return Owner(engineObject);
        }
    }

    void* target_ = nullptr;
    const void* key_ = nullptr;
    R (*invoke_)(void*, Args...) = nullptr;
    std::shared_ptr<std::function<R(Args...)>> fn_;
    Owner owner_ = Owner::None();  // an empty delegate is null through key_
};

using Action = Delegate<void()>;

}  // namespace engine
