// Shared set-up of the game's touch tests: an engine on the fixtures, the design screen, an overlay
// canvas with a scaler and a ray-caster, an event system and the sound manager; taps at points
// relative to the screen's middle, and the clips that are sounding.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInput.h"
#include "framework/scene/AudioManager.h"
#include "support/TempFolder.h"

namespace uitest {

// Clips of the sound sources playing now.
inline std::vector<std::string> PlayingSounds() {
    std::vector<std::string> names;
    engine::SceneObject* root = AudioManager::Instance()->AudioSourceRoot()->sceneObject();
    for (size_t i = 0; i < root->childCount(); ++i) {
        auto* src = root->GetChild(i)->GetComponent<engine::AudioSource>();
        if (src && src->isPlaying() && src->clip()) names.push_back(src->clip()->name());
    }
    return names;
}

class TouchScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::RegisterAudioTypes();
        engine::Screen::Reset();
        engine::PointerInput::Clear();
        canvas = engine::SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        AudioManager::Instance();
        Step();
    }
    void TearDown() override { engine::Screen::Reset(); }

    // The design-screen point at `centre` from the screen's middle.
    static glm::vec2 At(glm::vec2 centre) { return glm::vec2(375.0f, 667.0f) + centre; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 30.0f);
    }
    void Tap(glm::vec2 centre) {
        engine::PointerInput::Tap(At(centre));
        Step();
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    engine::SceneObject* canvas = nullptr;
};

}  // namespace uitest
