// Backend start-up, replacement, and the per-frame advance hooked into the engine.
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Keeps one process-wide backend, installed lazily by Backend() or explicitly by UseBackend().
// Both go through Install, which hooks the engine's input phase once, swaps the backend and raises
// the generation. The hook advances whichever backend is current and owns the link whose
// destruction closes it, so a later engine starts afresh.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    uint64_t generation = 0;
    bool hooked = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Lives inside the engine's phase hook: when the engine frees its hooks, the backend closes with it.
struct EngineLink {
    EngineLink() = default;
    // A copy's destructor would close the backend while the engine still runs.
    EngineLink(const EngineLink&) = delete;
    EngineLink& operator=(const EngineLink&) = delete;
    ~EngineLink() {
        State().backend.reset();
        State().hooked = false;
    }
};

void HookEngine() {
    AudioState& st = State();
    if (st.hooked) return;
    st.hooked = true;
    // Shared, so copies of the hook hold the same link and the backend closes only when the last
    // copy goes.
    auto link = std::make_shared<EngineLink>();
    Engine::Instance().AddPhaseHook(Engine::Phase::Input, [link] {
        // Looked up each frame, so a backend replaced by UseBackend is followed without a second
        // hook.
        AudioBackend* backend = State().backend.get();
        if (backend) backend->Advance(Engine::Instance().timeState().unscaledDeltaTime);
    });
}

void Install(std::unique_ptr<AudioBackend> backend) {
    ENGINE_ASSERT(Engine::HasInstance(), "audio needs a running Engine: create one first");
    HookEngine();
    AudioState& st = State();
    st.backend.reset();  // an output backend closes its device before another opens one
    st.backend = std::move(backend);
    // Voice serials restart in each null backend, so its first voice has the same id every time;
    // this number tells them apart.
    ++st.generation;
}

}  // namespace

AudioBackend& AudioSystem::Backend() {
    if (!State().backend) Install(MakeBackend(Application::isHeadless()));
    return *State().backend;
}

AudioBackend* AudioSystem::Current() {
    return State().backend.get();
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    ENGINE_ASSERT(backend != nullptr, "UseBackend needs a backend");
    Install(std::move(backend));
}

uint64_t AudioSystem::Generation() {
    return State().generation;
}

std::unique_ptr<AudioBackend> AudioSystem::MakeBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    std::string why;
    if (auto mixer = SdlMixerBackend::Open(why)) return mixer;
    Log::Warning("audio: no sound device (" + why + "); sounds are timed without sound");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
