// Shared by the atlas tests: an engine over the atlas fixture (or a temporary assets folder) with the
// engine and game types registered, and atlases made in memory from name lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/Atlas.h"
#include "support/TempFolder.h"

namespace atlastest {

inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, glm::vec2 size = {10, 10}) {
    auto texture = std::make_shared<engine::Texture>("Atlas/Memory", 256, 256);
    return std::make_shared<engine::Sprite>("Atlas/Memory/" + name, texture,
                                            engine::Rect{0, 0, size.x, size.y});
}

// An atlas as loading leaves it: both lists set, then the map built. An empty name gets a sprite
// named "unnamed"; a name listed in `missing` gets no sprite.
inline std::shared_ptr<Atlas> MakeAtlas(const std::vector<std::string>& names,
                                        const std::vector<std::string>& missing = {}) {
    auto atlas = std::make_shared<Atlas>("Atlas/Memory");
    std::vector<Atlas::SpritePtr> sprites;
    for (const std::string& n : names) {
        const bool gone = std::find(missing.begin(), missing.end(), n) != missing.end();
        sprites.push_back(gone ? nullptr : MakeSprite(n.empty() ? "unnamed" : n));
    }
    atlas->UpdateSprite(std::move(sprites), names);
    atlas->OnAfterDeserialize();
    return atlas;
}

class FixtureTest : public ::testing::Test {
protected:
    FixtureTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
    ~FixtureTest() override { engine::Resources::UnloadAll(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 30);
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{
        engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR "/atlas", .dataDir = data_.str()}};
};

class TempAssetsTest : public ::testing::Test {
protected:
    TempAssetsTest() { Atlas::RegisterLoader(); }
    ~TempAssetsTest() override { engine::Resources::UnloadAll(); }
    void WriteAsset(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = std::filesystem::path(folder_.str()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testsupport::TempFolder folder_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = folder_.str(), .dataDir = folder_.str()}};
};

}  // namespace atlastest
