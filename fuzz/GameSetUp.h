// A small fixed game set-up for one fuzzing input: an engine over the shipped assets (or a given folder)
// with a temporary data folder, a fixed clock and seed, and at the end every plain manager disposed, so
// that the next input starts from the same state as the first. With Tables::Keep the config manager
// stays for the next input: its tables never change once built, and parsing them is most of the cost.
// Process-wide on purpose: the game's log file, opened by the first start-up in its data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/config/ConfigManager.h"
#include "data/config/DataManager.h"
#include "data/player/PlayerData.h"
#include "engine/host/HostBridge.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/store/SettingsStore.h"
#include "framework/app/GameComponents.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/ResourceManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/TextureManager.h"
#include "framework/ui/UIManager.h"
#include "guide/TaskMgr.h"
#include "host/bridge/SDKManager.h"
#include "host/bridge/SDKProcessor.h"

namespace fuzzsupport {

// 2024-06-15 12:00:00 UTC.
inline constexpr int64_t kStartUnix = 1'718'452'800;
inline constexpr float kFrame = 1.0f / 30;

inline void RegisterComponentsOnce() {
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
}

template <class T>
void DisposeManager() {
    if (T::HasInstance()) T::Instance().Dispose();
}

class GameSetUp {
public:
    enum class Tables { Keep, Drop };

    explicit GameSetUp(Tables tables = Tables::Drop, std::string assetsDir = DS_ASSETS_DIR)
        : tables_(tables),
          engine_(engine::EngineOptions{.assetsDir = std::move(assetsDir), .dataDir = data_.str()}) {
        RegisterComponentsOnce();
        engine_.SetClock(std::make_unique<engine::SimulatedClock>(kStartUnix * 1000));
        engine_.SetRandom(std::make_unique<engine::Random>(20240615u));
        engine::SettingsStore::BindInstance(data_.str());
    }
    // The managers first (the player data before the tables it reads), the engine's objects after.
    ~GameSetUp() {
        DisposeManager<PlayerData>();
        DisposeManager<TaskMgr>();
        DisposeManager<SDKManager>();
        DisposeManager<SDKProcessor>();
        DisposeManager<UIManager>();
        DisposeManager<CameraManager>();
        DisposeManager<SceneObjectManager>();
        DisposeManager<ResourceManager>();
        DisposeManager<TextureManager>();
        if (tables_ == Tables::Drop) DisposeManager<ConfigManager>();
        DisposeManager<PEventSystem>();
        DataManager::CustomLoader = nullptr;
        engine::HostBridge::Detach();
        engine::SettingsStore::UnbindInstance();
        engine::Resources::UnloadAll();
    }
    GameSetUp(const GameSetUp&) = delete;
    GameSetUp& operator=(const GameSetUp&) = delete;

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    engine::Engine& engine() { return engine_; }
    const TempFolder& data() const { return data_; }

private:
    Tables tables_;
    TempFolder data_;  // first in, last out: the engine may write into it until it goes
    engine::Engine engine_;
};

}  // namespace fuzzsupport
