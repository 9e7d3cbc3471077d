// The engine: owns the scenes, the frame list of components, the routine scheduler, the destroy queue,
// time and the replaceable clock and random services. One instance at a time; Step runs one frame.
// Frame list and phase hooks: what is added during a walk takes part from the next frame, what is
// removed is nulled and swept after it. Destroys queued during the end-of-frame flush (from OnDestroy)
// are flushed in the same frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

namespace engine {

class Component;
class Object;
class SceneObject;

struct EngineOptions {
    std::string assetsDir = "assets";
    std::string dataDir;   // persistent data folder; empty: the user's data folder
    bool headless = true;
    bool simulatedClock = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool HasInstance();

    // One frame of `step` seconds of unscaled time.
    void Step(float step);

    const EngineOptions& options() const { return options_; }
    TimeState& timeState() { return time_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Random& random() { return *random_; }
    void SetRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
    RoutineScheduler& routines() { return routines_; }

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return persistentScene_; }
    // Replaces the active scene: its objects are destroyed, persistent ones stay; `build` fills the new one.
    void ChangeScene(std::string name, const std::function<void()>& build);

    // Lookups over the active and persistent scenes.
    SceneObject* FindRootObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const;

    void QueueDestroy(Object* obj);

    // Application notifications, dispatched to every awake component.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Hooks for engine modules that run in a fixed phase of the frame (tweens, drawing, messages).
    // A hook added during its own phase first runs in the next frame; one removed during it is skipped.
    // InputSources queue the frame's pointer events (a touch script) before Input takes them.
    enum class Phase { InputSources, Input, LateUpdate, Tweens, Render };
    int AddPhaseHook(Phase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

private:
    friend class Component;
    friend class SceneObject;

    void RegisterFrameComponent(Component* c);
    void UnregisterFrameComponent(Component* c);
    void RunPhase(Phase phase);
    void StartNewComponents();
    void UpdateComponents(bool late);
    void FlushDestroyQueue();
    void SweepFrameList();
    void ForEachAwake(const std::function<void(Component*)>& fn);
    void FindInScene(const Scene& scene, const std::function<bool(SceneObject*)>& visit) const;

    EngineOptions options_;
    TimeState time_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    RoutineScheduler routines_;
    Scene persistentScene_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> activeScene_;
    std::vector<Component*> frameList_;
    bool frameListDirty_ = false;
    int walking_ = 0;
    std::vector<InstanceId> destroyQueue_;
    struct PhaseHook {
        int id;
        Phase phase;
        std::shared_ptr<std::function<void()>> fn;  // shared, so a walk can hold it without copying
    };
    std::vector<PhaseHook> hooks_;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Engine::FindObjectOfType() const {
    T* found = nullptr;
    auto visit = [&found](SceneObject* obj) {
        if (!obj->activeInHierarchy()) return false;
        found = obj->GetComponent<T>();
        return found != nullptr;
    };
    FindInScene(*activeScene_, visit);
    if (!found) FindInScene(persistentScene_, visit);
    return found;
}
}  // namespace engine
