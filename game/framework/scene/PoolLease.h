// A hold on one use of a pooled instance. The instance goes back to its pool by itself (an effect that
// has run out) and may be handed to someone else at once; a lease taken on it lapses at that return,
// so a handle kept past it never reaches the next user's instance. The taker may be told of the lapse
// as it happens, to drop handles of its own.
#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "framework/core/PBehaviour.h"

// Counts the returns of the instance it sits on (the pool's recycle runs OnDestroy) and tells the
// current use's taker, once.
class PoolLeaseMark : public PBehaviour {
public:
    uint64_t Generation() const { return mGeneration; }
    void SetOnLapse(engine::Action onLapse) { mOnLapse = onLapse; }

protected:
    void OnDestroy() override {
        ++mGeneration;
        engine::Action onLapse = mOnLapse;
        mOnLapse = {};
        if (onLapse) onLapse.InvokeIfAlive();
    }

private:
    uint64_t mGeneration = 0;
    engine::Action mOnLapse;
};

template <class T>
class PoolLease {
public:
    // Holds `target`'s current use; null lets go. `onLapse` runs when this use ends.
    void Take(T* target, engine::Action onLapse = {}) {
        Reset();
        if (target == nullptr) return;
        engine::SceneObject* obj = target->sceneObject();
        PoolLeaseMark* mark = obj->template GetComponent<PoolLeaseMark>();
        if (mark == nullptr) mark = obj->template AddComponent<PoolLeaseMark>();
        mTarget = engine::Ref<T>(target);
        mMark = engine::Ref<PoolLeaseMark>(mark);
        mGeneration = mark->Generation();
        mark->SetOnLapse(onLapse);
    }
    // The instance while this use of it lasts; null once it went back to its pool or was destroyed.
    T* Get() const {
        const PoolLeaseMark* mark = mMark.Get();
        if (mark == nullptr || mark->Generation() != mGeneration) return nullptr;
        return mTarget.Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    void Reset() {
        mTarget = {};
        mMark = {};
        mGeneration = 0;
    }

private:
    engine::Ref<T> mTarget;
    engine::Ref<PoolLeaseMark> mMark;
    uint64_t mGeneration = 0;
};
