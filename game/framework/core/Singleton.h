// Base of the plain managers: reached only through the static Instance, which creates the object on
// first access. OnInit runs once, and the instance is stored only after it returns.
#pragma once

#include <memory>

#include "engine/log/Log.h"

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!sInstance) {
            ENGINE_ASSERT(!sConstructing, "a manager's OnInit reached its own Instance; it would build a second one");
            sConstructing = true;
            std::unique_ptr<T> made(new T());
            made->RunInit();
            sConstructing = false;
            sInstance = std::move(made);
        }
        return *sInstance;
    }
    static bool HasInstance() { return sInstance != nullptr; }

    virtual void Create() {}
    void Dispose() {
        if (!mIsInited) return;
        OnDispose();
        mIsInited = false;
        sInstance.reset();  // frees this object: nothing may follow
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void OnInit() {}
    virtual void OnDispose() {}

private:
    void RunInit() {
        if (mIsInited) return;
        OnInit();
        mIsInited = true;
    }

    bool mIsInited = false;
    static inline std::unique_ptr<T> sInstance;
    static inline bool sConstructing = false;
};
