// The frame, top to bottom: Step lists the phases in order, one call per phase.
#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Application.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(options_.simulatedClock ? std::unique_ptr<Clock>(std::make_unique<SimulatedClock>())
                                     : std::unique_ptr<Clock>(std::make_unique<SystemClock>())),
      random_(std::make_unique<Random>()),
      activeScene_(std::make_unique<Scene>("Main")) {
    ENGINE_ASSERT(gEngine == nullptr, "only one Engine may exist at a time");
    gEngine = this;
    Application::Configure(options_.assetsDir, options_.dataDir, options_.headless);
    Application::SetPlaying(true);
}

Engine::~Engine() {
    ++walking_;
    activeScene_->DestroyAll();
    persistentScene_.DestroyAll();
    --walking_;
    routines_.Clear();
    Application::SetPlaying(false);
    gEngine = nullptr;
}

Engine& Engine::Instance() {
    ENGINE_ASSERT(gEngine != nullptr, "no Engine exists: create one first");
    return *gEngine;
}

bool Engine::HasInstance() { return gEngine != nullptr; }

void Engine::Step(float step) {
    clock_->OnFrame(step);
    time_.unscaledDeltaTime = step;
    time_.deltaTime = step * time_.timeScale;
    time_.unscaledTime += step;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    routines_.BeginFrame(time_.frameCount);

    RunPhase(Phase::InputSources);
    RunPhase(Phase::Input);
    StartNewComponents();
    UpdateComponents(false);
    routines_.Tick(time_.time, clock_->RealtimeSinceStartup());
    UpdateComponents(true);
    RunPhase(Phase::LateUpdate);
    RunPhase(Phase::Tweens);
    FlushDestroyQueue();
    RunPhase(Phase::Render);
}

void Engine::ChangeScene(std::string name, const std::function<void()>& build) {
    activeScene_->DestroyAll();
    activeScene_->SetName(std::move(name));
    if (build) build();
}

SceneObject* Engine::FindRootObject(std::string_view name) const {
    if (SceneObject* o = activeScene_->FindRoot(name)) return o;
    return persistentScene_.FindRoot(name);
}

void Engine::FindInScene(const Scene& scene, const std::function<bool(SceneObject*)>& visit) const {
    // Depth first, in child order; stops at the first object the visitor accepts.
    std::function<bool(SceneObject*)> walk = [&](SceneObject* obj) {
        if (obj->IsDestroyRequested()) return false;
        if (visit(obj)) return true;
        for (size_t i = 0; i < obj->childCount(); ++i) {
            if (walk(obj->GetChild(i))) return true;
        }
        return false;
    };
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        if (walk(scene.GetRoot(i))) return;
    }
}

void Engine::QueueDestroy(Object* obj) {
    obj->destroyRequested_ = true;
    destroyQueue_.push_back(obj->GetInstanceID());
}

void Engine::FlushDestroyQueue() {
    // Destroys queued during the flush (from OnDestroy hooks) are flushed in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (Object* obj = Object::Find(destroyQueue_[i])) obj->DestroyNow();
    }
    destroyQueue_.clear();
}

void Engine::RegisterFrameComponent(Component* c) {
    c->frameSlot_ = static_cast<int>(frameList_.size());
    frameList_.push_back(c);
}

void Engine::UnregisterFrameComponent(Component* c) {
    if (c->frameSlot_ < 0) return;
    frameList_[static_cast<size_t>(c->frameSlot_)] = nullptr;
    c->frameSlot_ = -1;
    frameListDirty_ = true;
    if (walking_ == 0) SweepFrameList();
}

void Engine::SweepFrameList() {
    if (!frameListDirty_) return;
    frameListDirty_ = false;
    std::erase(frameList_, nullptr);
    for (size_t i = 0; i < frameList_.size(); ++i) frameList_[i]->frameSlot_ = static_cast<int>(i);
}

// The frame list is walked by index up to its size at the start of the walk: components added during
// the walk first take part in the next frame; removed ones are nulled and swept after the walk.
void Engine::StartNewComponents() {
    ++walking_;
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (c && c->enableCalled_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    --walking_;
    SweepFrameList();
}

void Engine::UpdateComponents(bool late) {
    ++walking_;
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (!c || !c->enableCalled_ || !c->started_) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
    --walking_;
    SweepFrameList();
}

void Engine::ForEachAwake(const std::function<void(Component*)>& fn) {
    ++walking_;
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = frameList_[i]) fn(c);
    }
    --walking_;
    SweepFrameList();
}

void Engine::NotifyPause(bool paused) {
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
    ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
    quitRequested_ = true;
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::make_shared<std::function<void()>>(std::move(hook))});
    return nextHookId_++;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& h : hooks_) {
        if (h.id == id) h.fn = nullptr;
    }
}

// Walked up to the size at the start of the phase, like the frame list: a hook added during its own
// phase first runs in the next frame; a removed one is nulled and swept after the walk.
void Engine::RunPhase(Phase phase) {
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            auto fn = hooks_[i].fn;  // the hook may add hooks, which can move the list
            (*fn)();
        }
    }
    std::erase_if(hooks_, [](const PhaseHook& h) { return !h.fn; });
}

}  // namespace engine
