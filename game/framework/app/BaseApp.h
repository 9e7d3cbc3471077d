// The application object's base: the per-frame, pause and quit callback lists and the game clock.
// Deliberate: registering a callback already listed moves it to the end, and the walks run from the
// last entry to the first over the live list, so a re-registered callback runs first; entries appended
// during a walk first run in the next frame; a null (or dead-owner) entry is dropped by the walk.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "framework/core/SingletonBehaviour.h"

using UpdateCallback = engine::Delegate<void()>;
using PauseCallback = engine::Delegate<void(bool)>;

template <class TApp>
class BaseApp : public SingletonBehaviour<TApp> {
public:
    void RegisterUpdate(const UpdateCallback& cb) { Register(mUpdateList, cb); }
    void UnRegisterUpdate(const UpdateCallback& cb) { Unregister(mUpdateList, cb); }
    void RegisterQuit(const UpdateCallback& cb) { Register(mAppQuitList, cb); }
    void UnRegisterQuit(const UpdateCallback& cb) { Unregister(mAppQuitList, cb); }
    void RegisterPause(const PauseCallback& cb) { Register(mAppPauseList, cb); }
    void UnRegisterPause(const PauseCallback& cb) { Unregister(mAppPauseList, cb); }

    // Launch time plus the whole seconds of real time since start-up, in 64-bit integers.
    int64_t NowUnixTime() const {
        return mNowUnixTime + static_cast<int64_t>(std::trunc(engine::Time::realtimeSinceStartup()));
    }
    engine::DateTime NowTime() const { return engine::DateTime::LocalFromUnix(NowUnixTime()); }
    bool IsPlaying() const;
    int64_t LaunchUnixTime() const { return mNowUnixTime; }

    size_t UpdateCount() const { return mUpdateList.size(); }

    // Offered without callers: waits one frame, then OnInitCompleted.
    engine::Routine CheckCompleted() {
        co_yield nullptr;
        OnInitCompleted();
    }

protected:
    void OnAwake() override {
        SingletonBehaviour<TApp>::OnAwake();
        if (this->sceneObject()->IsDestroyRequested()) return;  // a second copy goes no further
        mNowUnixTime = engine::Engine::Instance().clock().UnixMillis() / 1000;
    }
    void OnStart() override {
        SingletonBehaviour<TApp>::OnStart();
        OnInitCompleted();
    }
    virtual void OnInitCompleted() {}

    void Update() override { Walk(mUpdateList); }
    void OnApplicationPause(bool paused) override { Walk(mAppPauseList, paused); }
    void OnApplicationQuit() override { Walk(mAppQuitList); }

private:
    template <class D>
    static void Register(std::vector<D>& list, const D& cb) {
        Unregister(list, cb);
        list.push_back(cb);
    }
    template <class D>
    static void Unregister(std::vector<D>& list, const D& cb) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == cb) {
                list.erase(it);
                return;
            }
        }
    }
    template <class D, class... Args>
    static void Walk(std::vector<D>& list, Args... args) {
        for (int64_t i = static_cast<int64_t>(list.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int64_t>(list.size())) continue;
            const size_t at = static_cast<size_t>(i);
            if (list[at].IsNull()) {
                list.erase(list.begin() + i);
            } else {
                D cb = list[at];  // the callback may edit the list
                cb(args...);
            }
        }
    }

    std::vector<UpdateCallback> mUpdateList;
    std::vector<UpdateCallback> mAppQuitList;
    std::vector<PauseCallback> mAppPauseList;
    int64_t mNowUnixTime = 0;
};

template <class TApp>
bool BaseApp<TApp>::IsPlaying() const {
    return engine::Application::isPlaying();
}
