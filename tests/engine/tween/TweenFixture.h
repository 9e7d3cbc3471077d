// A running engine with the tween service set up as the game sets it up, one scene object to animate,
// and frame stepping by whole frames of 1/30 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/TempFolder.h"

namespace engine {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    TweenFixture() {
        TweenSettings settings;
        settings.tweenCapacity = 200;
        settings.sequenceCapacity = 50;
        Tweens::Init(settings);
        object = SceneObject::Create("Animated");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    // Steps until `seconds` of frames have passed (rounded to whole frames).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    Transform* transform() const { return &object->transform(); }

    testsupport::TempFolder folder;
    Engine engine{EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = folder.str()}};
    SceneObject* object = nullptr;
};

}  // namespace engine
