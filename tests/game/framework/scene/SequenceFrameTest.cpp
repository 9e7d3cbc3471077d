// Frame animations: the frame shown after each step (once, looping, slower changes), the last frame kept
// at the end, restores during a run, no auto start, templates, and a destroyed or recycled animation
// whose stepping task stops instead of running on freed memory (run under ASan).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SequenceFrame.h"
#include "framework/ui/AtlasImage.h"

using engine::SceneObject;

namespace {

struct Settings {
    int start = 1;
    int total = 3;
    int change = 1;
    bool loop = false;
    bool autoStart = true;
};

class SequenceFrameTest : public effecttest::AssetsTest {
protected:
    // Set up on an inactive object, then woken by activation, as a template would.
    SequenceFrame* Make(const Settings& s) {
        SceneObject* obj = SceneObject::Create("Sequence", nullptr, true);
        obj->SetActive(false);
        image_ = obj->AddComponent<AtlasImage>();
        SequenceFrame* seq = obj->AddComponent<SequenceFrame>();
        seq->PrefixName = "load_";
        seq->StartFrame = s.start;
        seq->FrameTotalCnt = s.total;
        seq->ChangeFrameCnt = s.change;
        seq->LoopFlag = s.loop;
        seq->AutoStart = s.autoStart;
        obj->SetActive(true);
        return seq;
    }
    // The sprite shown now, then after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> out{image_->spriteName()};
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back(image_->spriteName());
        }
        return out;
    }

    AtlasImage* image_ = nullptr;
};

using Frames = std::vector<std::string>;

}  // namespace

TEST_F(SequenceFrameTest, RunsOnceAndKeepsTheLastFrame) {
    SequenceFrame* seq = Make({});
    EXPECT_EQ(Shown(6), (Frames{"load_1", "load_1", "load_2", "load_3", "load_3", "load_3", "load_3"}));
    EXPECT_FALSE(seq->IsRunning());
    EXPECT_EQ(seq->CurFrame(), 3);
    EXPECT_FALSE(seq->UpdateTask()->Running());
}

TEST_F(SequenceFrameTest, LoopsBackToTheStartFrame) {
    SequenceFrame* seq = Make({.start = 2, .total = 4, .loop = true});
    EXPECT_EQ(Shown(6), (Frames{"load_2", "load_2", "load_3", "load_4", "load_2", "load_3", "load_4"}));
    EXPECT_TRUE(seq->IsRunning());
}

TEST_F(SequenceFrameTest, ChangeFrameCountSpacesTheChanges) {
    Make({.total = 3, .change = 2});
    // The counter starts at -1: the first change comes at the third step, the next two steps later.
    EXPECT_EQ(Shown(7),
              (Frames{"load_1", "load_1", "load_1", "load_2", "load_2", "load_3", "load_3", "load_3"}));
}

TEST_F(SequenceFrameTest, RestoreDuringALoopGoesBackWithoutASecondTaskAndKeepsTheCounter) {
    SequenceFrame* seq = Make({.total = 3, .change = 2, .loop = true});
    Step(4);  // load_2 shown at the third step; the counter is one into the next change
    const TaskPtr task = seq->UpdateTask();
    const size_t tasks = TaskManager::Instance()->TaskCount();
    seq->DoRestore();
    EXPECT_EQ(image_->spriteName(), "load_1");
    EXPECT_EQ(seq->UpdateTask(), task);
    EXPECT_EQ(TaskManager::Instance()->TaskCount(), tasks);
    // The kept counter brings the next change one step sooner than a fresh start would.
    EXPECT_EQ(Shown(3), (Frames{"load_1", "load_2", "load_2", "load_3"}));
}

TEST_F(SequenceFrameTest, RestoreAfterTheEndStartsAgain) {
    SequenceFrame* seq = Make({.total = 2});
    Step(5);
    ASSERT_FALSE(seq->IsRunning());
    seq->DoRestore();
    EXPECT_TRUE(seq->IsRunning());
    EXPECT_TRUE(seq->UpdateTask()->Running());
    // The counter is kept from the first run, so the first change comes at the first step.
    EXPECT_EQ(Shown(3), (Frames{"load_1", "load_2", "load_2", "load_2"}));
}

TEST_F(SequenceFrameTest, WithoutAutoStartNothingShowsOrRuns) {
    SequenceFrame* seq = Make({.autoStart = false});
    Step(5);
    EXPECT_EQ(image_->spriteName(), "");
    EXPECT_FALSE(seq->IsRunning());
    EXPECT_EQ(seq->UpdateTask(), nullptr);
    EXPECT_EQ(seq->SelfImg(), image_);
}

TEST_F(SequenceFrameTest, DestroyedAnimationStopsItsTask) {
    for (const bool immediate : {true, false}) {
        SequenceFrame* seq = Make({.loop = true});
        Step(2);
        const TaskPtr task = seq->UpdateTask();
        ASSERT_TRUE(task->Running());
        if (immediate) {
            engine::Object::DestroyImmediate(seq->sceneObject());
        } else {
            engine::Object::Destroy(seq->sceneObject());
        }
        Step(10);  // the task must not step a freed component (ASan would report it)
        EXPECT_FALSE(task->Running());
        EXPECT_EQ(TaskManager::Instance()->TaskCount(), 0u);
    }
}

TEST_F(SequenceFrameTest, ImageRemovedUnderARunningAnimationIsSkipped) {
    SequenceFrame* seq = Make({.loop = true});
    engine::Object::DestroyImmediate(image_);
    Step(5);
    EXPECT_TRUE(seq->IsRunning());
    EXPECT_EQ(seq->SelfImg(), nullptr);
}

TEST_F(SequenceFrameTest, RecyclingStopsTheTaskAndARestoreRunsItAgain) {
    SequenceFrame* seq = Make({.loop = true});
    Step(2);
    seq->Recycle();
    Step(3);
    EXPECT_FALSE(seq->IsRunning());
    EXPECT_EQ(TaskManager::Instance()->TaskCount(), 0u);
    seq->DoRestore();
    EXPECT_EQ(Shown(2), (Frames{"load_1", "load_2", "load_3"}));
}

TEST_F(SequenceFrameTest, TemplatesSetTheAnimation) {
    WriteAsset("View/Curtain.json", R"({"name": "Curtain", "rect": true, "components": [
        {"type": "SequenceFrame", "fields": {"PrefixName": "curtain_", "StartFrame": 3, "FrameTotalCnt": 4,
                                             "ChangeFrameCnt": 1, "LoopFlag": true}}]})");
    auto tpl = engine::Resources::Load<engine::Template>("View/Curtain");
    ASSERT_TRUE(tpl);
    SceneObject* curtain = engine::Instantiate(*tpl);
    auto* seq = curtain->GetComponent<SequenceFrame>();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->StartFrame, 3);
    EXPECT_TRUE(seq->LoopFlag);
    EXPECT_TRUE(seq->IsRunning());
    EXPECT_EQ(seq->CurFrame(), 3);
}
