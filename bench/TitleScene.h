// The first scene loaded headless for a bench, on a fresh data folder named `folder` under the system
// temp folder; the caller steps it as its case needs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"

inline std::unique_ptr<engine::Engine> LoadTitleScene(const char* folder) {
    const std::string data = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::remove_all(data);
    auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .assetsDir = DS_ASSETS_DIR, .dataDir = data, .headless = true, .simulatedClock = true});
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::SceneLoader::Load("Scenes/Main");
    return engine;
}
