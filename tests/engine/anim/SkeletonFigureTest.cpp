// Skeletal figures: data files, play by name and count (own count, once, for ever), completion once,
// time scale, flip and sorting fields, both figure kinds from templates, and a completion callback
// that destroys its own figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "support/LogCapture.h"

using engine::SceneObject;
using engine::SkeletonAnimationPlayer;
using engine::SkeletonData;
using engine::SkeletonFigure;

namespace {

// Figure data is parsed from JSON text, given to a SkeletonFigure, and played through the figure's
// animation player, while Steps advances frames of 1/30 s. Completed animations report their names
// to a callback, which the fixture records in a list, so a test can check both when a play ends
// and how often it is reported. The last test loads the same data through templates instead, for
// the scene figure and the UI figure. The three animations here cover a count of one, no count,
// and a count of three.
constexpr const char* kDoorFigure = R"({"name": "door", "defaultAnimation": "idle",
  "animations": [{"name": "door_open", "duration": 0.5, "playTimes": 1},
                 {"name": "idle", "duration": 1.0},
                 {"name": "wave", "duration": 0.4, "playTimes": 3}]})";

// SetUp gives every test a fresh figure with its data set and its completions recorded; a test
// that needs another callback replaces the recording one.
class SkeletonFigureTest : public ::testing::Test, protected animtest::AssetsFixture {
protected:
    void SetUp() override {
        data_ = SkeletonData::FromText(kDoorFigure, "Skelvane/door", "Skelvane/door.ske.json");
        ASSERT_TRUE(data_);
        figure_ = SceneObject::Create("Door")->AddComponent<SkeletonFigure>();
        figure_->SetData(data_);
        // The callback has no owner object, so no object's destruction can switch it off. It
        // writes to done_ through this.
        player().SetCompleteCallback(SkeletonAnimationPlayer::CompleteCallback::FromLambda(
            [this](const std::string& n) { done_.push_back(n); }, engine::Owner::None()));
    }
    // Goes through figure_, so it must not be called once the figure has been destroyed.
    SkeletonAnimationPlayer& player() { return figure_->animation(); }

    std::shared_ptr<SkeletonData> data_;
    // Not owned here: the component belongs to its scene object, and the pointer dangles after
    // that object is destroyed.
    SkeletonFigure* figure_ = nullptr;
    // Names in the order their animations completed, one entry for each call of the callback.
    std::vector<std::string> done_;
};

}  // namespace

TEST_F(SkeletonFigureTest, DataKeepsValidAnimationsAndDropsTheRestWithWarnings) {
    EXPECT_EQ(data_->animations().size(), 3u);
    EXPECT_EQ(data_->defaultAnimation()->name, "idle");
    testsupport::LogCapture logs;
    // Three of the four entries are dropped: the unnamed one, the one with a negative duration,
    // and the second "b". The first "b" wins, which the duration of 1 below proves.
    auto bad =
        SkeletonData::FromText(R"({"animations": [{"name": "", "duration": 1}, {"name": "a", "duration": -1},
        {"name": "b", "duration": 1}, {"name": "b", "duration": 2}]})",
                               "Skelvane/bad", "Skelvane/bad.ske.json");
    ASSERT_TRUE(bad);
    // The text has no name of its own, so the last part of the path serves.
    EXPECT_EQ(bad->name(), "bad");
    ASSERT_EQ(bad->animations().size(), 1u);
    EXPECT_EQ(bad->animations()[0].duration, 1.0f);
    EXPECT_EQ(logs.warnings.size(), 3u);
    // A lone number is valid JSON but not an object, so there is no data at all rather than data
    // without animations.
    EXPECT_FALSE(SkeletonData::FromText("3", "Skelvane/x", "Skelvane/x.ske.json"));
}

TEST_F(SkeletonFigureTest, CountedPlaysEndOnceWithTheCompletionCallback) {
    struct Case {
        const char* name;
        int playTimes;
        int framesBeforeEnd;  // frames of 1/30 s still playing
    };
    // A count of -1 takes the animation's own. "wave" then lasts 3 × 0.4 = 1.2 s, or 36 frames, so
    // it still plays after 35; with a count of 1 it ends at frame 12. "door_open" ends at frame 15
    // and two plays of "idle" at frame 60.
    const Case cases[] = {{"door_open", -1, 14}, {"wave", -1, 35}, {"wave", 1, 11}, {"idle", 2, 59}};
    for (const Case& c : cases) {
        done_.clear();
        ASSERT_TRUE(player().Play(c.name, c.playTimes)) << c.name;
        Steps(c.framesBeforeEnd);
        EXPECT_TRUE(player().isPlaying()) << c.name << " " << c.playTimes;
        Steps(1);
        EXPECT_FALSE(player().isPlaying()) << c.name << " " << c.playTimes;
        EXPECT_TRUE(player().isCompleted());
        // Another second passes after the end, so a callback that fired again would show up as a
        // second entry.
        Steps(30);
        EXPECT_EQ(done_, (std::vector<std::string>{c.name})) << c.name << " " << c.playTimes;
    }
}

TEST_F(SkeletonFigureTest, ZeroAndOwnLoopingCountsPlayForEver) {
    ASSERT_TRUE(player().Play("idle"));  // its own count is 0
    Steps(200);
    EXPECT_TRUE(player().isPlaying());
    // A count of 0 given to Play overrides the animation's own count of 1 and makes it loop.
    ASSERT_TRUE(player().Play("door_open", 0));
    Steps(200);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().currentPlayTimes(), 13);  // 6.67 s of a 0.5 s animation
    // Finished rounds of a looping animation are not completions, and replacing "idle" while it
    // played is not one either.
    EXPECT_TRUE(done_.empty());
}

TEST_F(SkeletonFigureTest, TimeScaleAndStop) {
    player().SetTimeScale(2.0f);
    ASSERT_TRUE(player().Play("door_open"));
    // Eight frames give 0.53 s of animation, past the 0.5 s; at normal speed it would take 15
    // frames.
    Steps(8);  // 0.27 s × 2
    EXPECT_FALSE(player().isPlaying());
    player().SetTimeScale(1.0f);
    ASSERT_TRUE(player().Play("wave"));
    Steps(3);
    player().Stop();
    Steps(60);
    // Stopping early is not completing: the flag stays false and the callback is not called, even
    // after 60 more frames.
    EXPECT_FALSE(player().isCompleted());
    EXPECT_EQ(done_, (std::vector<std::string>{"door_open"}));
    EXPECT_EQ(player().lastAnimationName(), "wave");
}

TEST_F(SkeletonFigureTest, UnknownAnimationChangesNothing) {
    testsupport::LogCapture logs;
    ASSERT_TRUE(player().Play("wave"));
    // A failed Play returns false and leaves the running "wave" alone, with one warning that
    // quotes the unknown name.
    EXPECT_FALSE(player().Play("fly"));
    EXPECT_EQ(player().lastAnimationName(), "wave");
    EXPECT_TRUE(player().isPlaying());
    ASSERT_EQ(logs.warnings.size(), 1u);
    EXPECT_NE(logs.warnings[0].find("\"fly\""), std::string::npos);
    ASSERT_TRUE(player().Play(""));  // the default animation
    EXPECT_EQ(player().lastAnimationName(), "idle");
}

TEST_F(SkeletonFigureTest, ACallbackThatDestroysItsFigureIsSafe) {
    SceneObject* door = figure_->sceneObject();
    // The Ref turns false when its object is destroyed, so it can be tested afterwards, unlike the
    // raw pointer.
    const engine::Ref<SceneObject> ref(door);
    int calls = 0;
    player().SetCompleteCallback(SkeletonAnimationPlayer::CompleteCallback::FromLambda(
        [door, &calls](const std::string&) {
            ++calls;
            // This runs while the player is still inside its own update, so the player and its
            // callback go away underneath the call.
            engine::Object::DestroyImmediate(door);
        },
        engine::Owner::None()));
    ASSERT_TRUE(player().Play("door_open"));
    // "door_open" ends at frame 15; the other 15 frames run with the figure gone and must not call
    // back again.
    Steps(30);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonFigureTest, CallbackOfADestroyedOwnerIsSkipped) {
    auto* owner = SceneObject::Create("Owner")->AddComponent<animtest::MessageLog>();
    int calls = 0;
    player().SetCompleteCallback(SkeletonAnimationPlayer::CompleteCallback::FromLambda(
        [&calls](const std::string&) { ++calls; }, owner));
    // The owner goes before the animation starts. Its callback is then skipped, but the animation
    // itself still runs to completion.
    engine::Object::DestroyImmediate(owner->sceneObject());
    ASSERT_TRUE(player().Play("door_open"));
    Steps(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(player().isCompleted());
}

TEST_F(SkeletonFigureTest, FiguresOfBothKindsLoadTheirDataAndPlayWhatTheTemplateNames) {
    WriteAsset("Skelvane/door.ske.json", kDoorFigure);
    WriteAsset("Skelvane/door.json", R"({"components": [{"type": "SkeletonFigure", "fields": {
        "figure": "Skelvane/door", "animationName": "wave", "playTimes": 1, "timeScale": 0.5,
        "flipX": true, "sortingMode": 1, "sortingLayerName": "Scene", "sortingOrder": 6}}]})");
    WriteAsset("Skelvane(UIX)/door.json",
               R"({"rect": true, "components": [{"type": "UISkeletonFigure", "fields": {
        "figure": "Skelvane/door", "animationName": "idle", "flipX": true, "sortingOrder": 3,
        "color": "#FFFFFF00", "raycastTarget": false}}]})");
    // The template and the figure data share the path "Skelvane/door"; the file endings, .json and
    // .ske.json, keep them apart.
    SceneObject* scene = engine::Instantiate(*engine::Resources::Load<engine::Template>("Skelvane/door"));
    auto* fig = scene->GetComponent<SkeletonFigure>();
    ASSERT_NE(fig, nullptr);
    ASSERT_TRUE(fig->data());
    EXPECT_TRUE(fig->flipX());
    EXPECT_EQ(fig->sortingMode(), engine::SkeletonSortingMode::ByDepth);
    EXPECT_EQ(fig->sortingOrder(), 6);
    EXPECT_EQ(fig->animation().lastAnimationName(), "wave");
    // The template's count of 1 replaces the 3 that "wave" has in the data.
    EXPECT_EQ(fig->animation().playTimes(), 1);
    Steps(23);  // 0.77 s at half speed: not yet 0.4 s of animation
    EXPECT_TRUE(fig->animation().isPlaying());
    // Frame 24 makes 0.8 s, which at half speed is exactly the 0.4 s of one play.
    Steps(1);
    EXPECT_FALSE(fig->animation().isPlaying());

    SceneObject* ui = engine::Instantiate(*engine::Resources::Load<engine::Template>("Skelvane(UIX)/door"));
    auto* uiFig = ui->GetComponent<engine::UISkeletonFigure>();
    ASSERT_NE(uiFig, nullptr);
    ASSERT_NE(uiFig->rectTransform(), nullptr);
    EXPECT_EQ(uiFig->data(), fig->data());  // one cached data for both
    EXPECT_EQ(uiFig->sortingOrder(), 3);
    EXPECT_EQ(uiFig->color().a, 0.0f);  // its own rectangle draws nothing over the pictures it carries
    EXPECT_FALSE(uiFig->raycastTarget());
    EXPECT_TRUE(uiFig->flipX());
    EXPECT_TRUE(uiFig->animation().isPlaying());
    // Neither the template nor the data gives "idle" a count, so it is 0 and the animation loops.
    EXPECT_EQ(uiFig->animation().playTimes(), 0);
}
