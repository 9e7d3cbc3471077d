// The start-up screens' test fixture: the real first scene, tables and templates over a temporary data
// folder, booted headless and stepped frame by frame, with taps through the real event system on the
// design screen (750 x 1334, so screen points are design points).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIStartCG.h"
#include "screens/main/UIStartUp.h"
#include "simulation/world/GameCtrl.h"
#include "ScreenFixture.h"

namespace startuptest {

using screentest::kFrame;
inline constexpr const char* kSaveKey = "com.vorbe.sim";

class StartUpFixture : public screentest::ScreenFixture {
protected:
    StartUpFixture() { engine::Screen::Reset(); }

    // Loads the first scene and runs its first frame, in which the start-up builds the school and
    // opens the title.
    void Boot() { LoadFirstScene(); }

    // A tap in the middle of the screen, delivered in the next frame.
    void TapScreen() {
        engine::PointerInput::Tap({375.0f, 667.0f});
        Step(1);
    }
    void TapOn(const engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }

    static UIManager& Views() { return UIManager::Instance(); }
    static UIStartUp* Title() { return Views().TryGetView<UIStartUp>(); }
    static UIStartCG* Comic() { return Views().TryGetView<UIStartCG>(); }
    static UILoading* Curtain() { return Views().TryGetView<UILoading>(); }
    static bool Entered() { return GameCtrl::Instance().IsGameEntered(); }
    static PlayerProperty& Info() { return *PlayerData::Instance().Info(); }
    // True while the curtain shows and its mask spans the whole screen.
    static bool CurtainCovers() {
        UILoading* curtain = Curtain();
        if (curtain == nullptr || !curtain->IsShow() || curtain->BlackMask() == nullptr) return false;
        const engine::RectTransform* rt = curtain->BlackMask()->rectTransform();
        return rt->offsetMin().x <= 0.0f && rt->offsetMax().x >= 0.0f;
    }

    // The saved player record, or an empty object.
    nlohmann::json SavedRecord() const {
        std::ifstream in(data_ / "settings.json");
        const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
        if (!settings.is_object() || !settings.contains(kSaveKey)) return nlohmann::json::object();
        return nlohmann::json::parse(settings[kSaveKey].get<std::string>(), nullptr, false);
    }
    // A save holding only the given fields of the player record (the rest keeps its defaults).
    void WriteSave(const nlohmann::json& record) const {
        nlohmann::json settings;
        settings[kSaveKey] = record.dump();
        std::ofstream(data_ / "settings.json") << settings.dump();
    }

};

}  // namespace startuptest
