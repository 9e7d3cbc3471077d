// The content check, the skeletal figures: every figure the manifest lists loads without a warning, has
// bones carrying pictures that its atlas holds, and has every animation the code plays; people stand
// still in "idle" (feet planted, the body breathing) and swing their legs against each other in "walk".
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentCheckSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/Atlas.h"
#include "support/LogCapture.h"

using contentcheck::ContentTest;
using contentcheck::ReadAssetJson;
using engine::SkeletonData;

namespace {

// The animations the code and the other screens play, by figure.
std::set<std::string> AnimationsPlayed(const std::string& path) {
    static const std::map<std::string, std::set<std::string>> special = {
        {"Skelvane(UIX)/xiaojiejie_op", {"renwu_btn", "renwu_btn_ok", "chuchang_jingzhi", "idle_talk", "tuichang"}},
        {"Skelvane(UIX)/angel", {"Loop"}},
        {"Skelvane(UIX)/wanciwang", {"play"}},
        {"Skelvane(UIX)/kaijiye_op", {"newAnimation_08_da"}},
        {"Skelvane(UIX)/kaijiye_op_bz", {"newAnimation_08_da"}},
        {"Skelvane/role_20", {"idle"}},
        {"Skelvane/role_41", {"idle"}},
        {"Skelvane/role_42", {"idle"}},
    };
    if (auto it = special.find(path); it != special.end()) return it->second;
    if (path.rfind("Skelvane(UIX)/", 0) == 0) return {"walk", "stop"};
    return {"idle", "walk"};
}

class ContentFiguresTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::RegisterEngineComponents();  // the figure loader
        RegisterGameComponents();
        const engine::Json manifest = ReadAssetJson("manifest.json");  // held: the loop walks into it
        for (const auto& entry : manifest["assets"]["skeletalFigures"]) paths_.push_back(entry.value("path", ""));
    }
    std::shared_ptr<SkeletonData> Figure(const std::string& path) { return engine::Resources::Load<SkeletonData>(path); }
    // Where a slot's picture sits in the figure, at `time` of `animation`.
    static glm::vec2 SlotAt(const SkeletonData& data, const char* animation, float time, const std::string& slot) {
        engine::SkeletonPose pose;
        pose.Evaluate(data, data.FindAnimation(animation), time);
        for (size_t i = 0; i < data.slots().size(); ++i) {
            if (data.slots()[i].name == slot) return {pose.slots()[i][2].x, pose.slots()[i][2].y};
        }
        ADD_FAILURE() << data.name() << " has no slot " << slot;
        return {};
    }
    std::vector<std::string> paths_;
};

}  // namespace

TEST_F(ContentFiguresTest, EveryListedFigureLoadsCleanlyWithItsPicturesAndAnimations) {
    ASSERT_GE(paths_.size(), 27u);
    for (const std::string& path : paths_) {
        testsupport::LogCapture logs;
        ASSERT_TRUE(engine::Resources::Load<engine::Template>(path)) << path << ": no template";
        const auto data = Figure(path);
        ASSERT_TRUE(data) << path;
        EXPECT_TRUE(logs.warnings.empty()) << path << ": " << (logs.warnings.empty() ? "" : logs.warnings[0]);
        EXPECT_FALSE(data->bones().empty()) << path;
        EXPECT_FALSE(data->slots().empty()) << path;
        for (const auto& slot : data->slots()) {
            const size_t dollar = slot.sprite.find('$');
            const auto atlas = engine::Resources::Load<Atlas>("Atlas/" + slot.sprite.substr(0, dollar));
            ASSERT_TRUE(atlas) << path << ": " << slot.sprite;
            EXPECT_TRUE(atlas->GetSprite(slot.sprite.substr(dollar + 1))) << path << ": " << slot.sprite;
        }
        for (const std::string& name : AnimationsPlayed(path)) {
            const auto* animation = data->FindAnimation(name);
            ASSERT_NE(animation, nullptr) << path << " has no \"" << name << "\"";
            EXPECT_GT(animation->duration, 0.0f) << path << " " << name;
            EXPECT_FALSE(animation->bones.empty()) << path << " " << name << " moves nothing";
        }
    }
}

TEST_F(ContentFiguresTest, PeopleStandStillInIdleAndSwingTheirLegsInWalk) {
    for (const std::string& path : paths_) {
        const auto data = Figure(path);
        ASSERT_TRUE(data) << path;
        if (!data->FindAnimation("idle") || !data->FindAnimation("walk")) continue;
        const auto* walk = data->FindAnimation("walk");
        // Idle: the feet stay where they are, the head moves a little.
        const glm::vec2 footA = SlotAt(*data, "idle", 0.0f, "shoe_l"), footB = SlotAt(*data, "idle", 0.3f, "shoe_l");
        EXPECT_LT(glm::length(footA - footB), 0.002f) << path;
        EXPECT_GT(glm::length(SlotAt(*data, "idle", 0.0f, "head") - SlotAt(*data, "idle", 0.3f, "head")), 0.001f)
            << path;
        // Walk: a quarter stride in, the feet are apart, one ahead and one behind; half a stride later swapped.
        const float quarter = walk->duration / 4;
        const float leftAhead = SlotAt(*data, "walk", quarter, "shoe_l").x - SlotAt(*data, "walk", 0.0f, "shoe_l").x;
        const float rightAhead = SlotAt(*data, "walk", quarter, "shoe_r").x - SlotAt(*data, "walk", 0.0f, "shoe_r").x;
        EXPECT_GT(std::abs(leftAhead), 0.08f) << path;
        EXPECT_LT(leftAhead * rightAhead, 0.0f) << path << ": the legs swing together";
        const float later = SlotAt(*data, "walk", 3 * quarter, "shoe_l").x - SlotAt(*data, "walk", 0.0f, "shoe_l").x;
        EXPECT_LT(leftAhead * later, 0.0f) << path;
    }
}
