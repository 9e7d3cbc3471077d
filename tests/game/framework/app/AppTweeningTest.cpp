// The application's start-up sets the tween service up: recycling and safe mode on, room for 200
// tweens and 50 sequences, stepping in every frame.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "support/TempFolder.h"

TEST(AppTweeningTest, StartUpSetsTheServiceUpBeforeTheFirstFrame) {
    engine::TweenSettings odd;
    odd.recycleTweens = false;
    odd.safeMode = false;
    engine::Tweens::Init(odd);
    engine::Tweens::SetCapacity(1, 1);

    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.dataDir = data.str()}};
    engine::SceneObject::Create("App")->AddComponent<App>();
    engine.Step(1.0f / 30);  // App's first frame: OnStart, then the start-up
    const engine::TweenSettings& s = engine::Tweens::settings();
    EXPECT_TRUE(s.recycleTweens);
    EXPECT_TRUE(s.safeMode);
    EXPECT_EQ(s.tweenCapacity, 200);
    EXPECT_EQ(s.sequenceCapacity, 50);

    engine::SceneObject* marker = engine::SceneObject::Create("Marker");
    engine::TransformTweens::LocalMove(&marker->transform(), {0, -500, 0}, 3.0f).SetEase(engine::Ease::Linear);
    for (int i = 0; i < 45; ++i) engine.Step(1.0f / 30);
    EXPECT_NEAR(marker->transform().localPosition().y, -250.0f, 0.1f);
}
