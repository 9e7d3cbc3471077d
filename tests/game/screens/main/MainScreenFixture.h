// The main screen's test fixture: the real first scene, tables and panel templates over a temporary
// data folder on a design-sized screen, booted headless and stepped frame by frame, with taps through
// the real event system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/UIManager.h"
#include "simulation/world/GameCtrl.h"
#include "support/TempFolder.h"

namespace mainscreen {

inline constexpr float kFrame = 1.0f / 30;

class MainScreenFixture : public ::testing::Test {
protected:
    MainScreenFixture() {
        engine::Screen::SetSize(750, 1334);
        engine::PointerInput::Clear();
        logId_ =
            engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error || type == engine::LogType::Exception)
                    errors_.push_back(m);
            });
    }
    ~MainScreenFixture() override {
        if (GameCtrl::HasInstance()) GameCtrl::Instance().Dispose();
        engine::Log::RemoveListener(logId_);
        engine::Screen::Reset();
    }
    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Main"));
        Step(1);
        errors_.clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // A tap at the screen centre of `rt`, then one frame.
    void Tap(const engine::RectTransform& rt) {
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(rt));
        Step(1);
    }
    static PlayerData& Player() { return PlayerData::Instance(); }
    static UIManager& Views() { return UIManager::Instance(); }
    // The text at the slash path below `root`, "" when there is none.
    static std::string TextAt(const engine::Component& root, std::string_view path) {
        engine::SceneObject* obj = root.sceneObject()->FindPath(path);
        const engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<missing " + std::string(path) + ">");
    }
    // The canvas's children, back to front.
    static std::vector<std::string> CanvasOrder() {
        std::vector<std::string> names;
        const engine::SceneObject* canvas = Views().Canvas2D()->sceneObject();
        for (size_t i = 0; i < canvas->childCount(); ++i) names.push_back(canvas->GetChild(i)->name());
        return names;
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    std::vector<std::string> errors_;
    int logId_ = 0;
};

}  // namespace mainscreen
