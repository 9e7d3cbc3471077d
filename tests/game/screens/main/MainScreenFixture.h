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
#include "ScreenFixture.h"

namespace mainscreen {

using screentest::kFrame;

class MainScreenFixture : public screentest::ScreenFixture {
protected:
    MainScreenFixture() { engine::Screen::SetSize(750, 1334); }
    ~MainScreenFixture() override { engine::Screen::Reset(); }
    void SetUp() override {
        LoadFirstScene();
        errors_.clear();
    }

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
};

}  // namespace mainscreen
