// A small interface scene for the interface tests: an engine, the design screen, an overlay canvas
// with a scaler and a ray-caster, an event system, and helpers to add rectangles with images.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

namespace engine::testui {

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        RegisterEngineComponents();
        Screen::Reset();
        PointerInput::Clear();
        canvasObject = SceneObject::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<CanvasScaler>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        SceneObject* es = SceneObject::Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        Canvas::UpdateCanvases();
    }
    ~UiScene() override { Screen::Reset(); }

    // A rectangle centred at `centre` (relative to the parent's centre) of `size`, with an image.
    SceneObject* Box(const std::string& name, SceneObject* parent, glm::vec2 centre, glm::vec2 size, bool image = true) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvasObject, true);
        o->rectTransform()->SetAnchoredPosition(centre);
        o->rectTransform()->SetSizeDelta(size);
        if (image) o->AddComponent<Image>();
        return o;
    }

    // The design-screen point at `centre` from the screen's middle (the canvas is 750 x 1334 at scale 1).
    static glm::vec2 ScreenAt(glm::vec2 centre) { return glm::vec2(375.0f, 667.0f) + centre; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 30.0f);
    }

    Engine engine;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::testui
