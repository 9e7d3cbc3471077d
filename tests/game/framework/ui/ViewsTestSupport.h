// A small interface world for the view-manager tests: an engine over tests/fixtures/views, the canvas
// "App/Canvas2D" set up as the game's scene has it (camera canvas with its camera below it, scaler,
// ray-caster, two scene children "Background" and "AssistRt"), an event system, and test panel classes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/BaseUI.h"
#include "support/TempFolder.h"

namespace viewstest {

// A panel that counts its hooks; its DestroySelf override is counted before the base runs.
class TestPanel : public BaseUI {
public:
    int shown = 0;
    int hidden = 0;
    int destroys = 0;
    int inits = 0;
    // Readable after the panel itself is gone.
    static inline int destroysOfAll = 0;
    void DestroySelf() override {
        ++destroys;
        ++destroysOfAll;
        BaseUI::DestroySelf();
    }

protected:
    void OnInit(const ObjectArray&) override { ++inits; }
    void OnShown(const ObjectArray& p) override {
        ++shown;
        BaseUI::OnShown(p);
    }
    void OnHide(const ObjectArray& p) override {
        ++hidden;
        BaseUI::OnHide(p);
    }
};

// A row that counts its hooks.
class TestRow : public BaseItem {
public:
    int inits = 0;
    int shows = 0;
    int hides = 0;

protected:
    void OnInit(const ObjectArray&) override { ++inits; }
    void OnShow(const ObjectArray& p) override {
        ++shows;
        BaseItem::OnShow(p);
    }
    void OnHide(const ObjectArray& p) override {
        ++hides;
        BaseItem::OnHide(p);
    }
};

inline void RegisterTestTypes() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::ComponentRegistry::Register<TestPanel>("TestPanel");
    engine::ComponentRegistry::Register<TestRow>("TestRow");
}

// Builds the canvas as the game's Main scene does; `withCanvas` false leaves "App" without one. The
// canvas goes under `existingApp` when given, else under a new "App".
inline engine::SceneObject* BuildInterface(bool withCanvas = true,
                                           engine::SceneObject* existingApp = nullptr) {
    using engine::SceneObject;
    SceneObject* app = existingApp ? existingApp : SceneObject::Create("App");
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    if (!withCanvas) return nullptr;
    SceneObject* canvas = SceneObject::Create("Canvas2D", app, true);
    SceneObject* background = SceneObject::Create("Background", canvas, true);
    background->rectTransform()->SetAnchorMin({0, 0});
    background->rectTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>()->SetRaycastTarget(false);
    SceneObject* assist = SceneObject::Create("AssistRt", canvas, true);
    assist->rectTransform()->SetAnchorMin({0, 0});
    assist->rectTransform()->SetAnchorMax({1, 1});
    SceneObject* cameraObj = SceneObject::Create("UICamera", canvas);
    cameraObj->transform().SetLocalPosition({0, 0, -100});
    auto* camera = cameraObj->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(667);
    camera->SetDepth(1);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->screenMatchMode = engine::CanvasScaler::MatchMode::Expand;
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    c->SetPlaneDistance(100);
    c->Refresh();
    canvas->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The names of the canvas's children, back to front.
inline std::vector<std::string> ChildNames(const engine::SceneObject* parent) {
    std::vector<std::string> names;
    for (size_t i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->name());
    return names;
}

// Engine over the views fixtures, fresh screen and pointer state.
class ViewsWorld {
public:
    ViewsWorld() {
        engine::Screen::Reset();
        engine::PointerInput::Clear();
        RegisterTestTypes();
        TestPanel::destroysOfAll = 0;  // counted per test, also when the tests share one process
    }
    ~ViewsWorld() { engine::Screen::Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 30.0f);
    }

    testsupport::TempFolder data;
    engine::Engine engine{
        engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR "/views", .dataDir = data.str()}};
};

}  // namespace viewstest
