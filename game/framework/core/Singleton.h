// Base of the plain managers: reached only through the static Instance, which creates the object on
// first access. OnInit runs once, and the instance is stored only after it returns. Every manager made
// is dropped by the process-wide state reset, so a new run in the same process makes a fresh one.
#pragma once

#include <memory>

#include "engine/log/Log.h"
#include "engine/runtime/StateReset.h"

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
            engine::StateReset::Add(&Singleton<T>::DropInstance);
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
    // Without OnDispose: what it would undo belongs to the run being reset, engine included.
    static void DropInstance() {
        sInstance.reset();
        sConstructing = false;
    }
    void RunInit() {
        if (mIsInited) return;
        OnInit();
        mIsInited = true;
    }

    bool mIsInited = false;
    static inline std::unique_ptr<T> sInstance;
    static inline bool sConstructing = false;
};
