// Shared by the animation tests: an engine over a temporary assets folder with the animation types
// registered, files written into it, and a component that records the messages it receives.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

namespace animtest {

constexpr float kFrame = 1.0f / 30;

class AssetsFixture {
public:
    AssetsFixture() { engine::RegisterEngineComponents(); }
    ~AssetsFixture() { engine::Resources::UnloadAll(); }

    void WriteAsset(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = std::filesystem::path(folder_.str()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }

private:
    testsupport::TempFolder folder_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = folder_.str(), .dataDir = folder_.str()}};
};

// Takes every method; records "method(argument)" and can run an action on a chosen method.
class MessageLog : public engine::Component {
public:
    std::vector<std::string> calls;
    std::string reactTo;
    std::function<void()> reaction;

    bool ReceiveMessage(std::string_view method, const std::string& argument) override {
        calls.push_back(std::string(method) + "(" + argument + ")");
        if (method == reactTo && reaction) reaction();
        return true;
    }
};

}  // namespace animtest
