// Shared by the effect and frame-animation tests: an engine over a temporary assets folder with the
// engine and game component types registered, files written into it, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "support/TempFolder.h"

namespace effecttest {

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
    ~AssetsTest() override { engine::Resources::UnloadAll(); }

    void WriteAsset(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = std::filesystem::path(folder_.str()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Frames of `seconds` each; 0.125 s keeps timer sums exact in float.
    void Step(int frames = 1, float seconds = 0.125f) {
        for (int i = 0; i < frames; ++i) engine_.Step(seconds);
    }

private:
    testsupport::TempFolder folder_;

protected:
    engine::Engine engine_{engine::EngineOptions{.assetsDir = folder_.str(), .dataDir = folder_.str()}};
};

}  // namespace effecttest
