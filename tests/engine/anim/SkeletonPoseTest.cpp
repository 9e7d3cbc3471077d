// Skeletal figure bones: files with bones, slots and keys load resolved and in draw order; hostile
// parts are dropped with a warning naming what is wrong; keys move the bones and what they carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "support/LogCapture.h"

using engine::SkeletonData;
using engine::SkeletonPose;

namespace {

// A person of three bones: the body swings its arm; "walk" also lifts the whole figure.
constexpr const char* kPerson = R"({"name": "person", "defaultAnimation": "idle",
  "bones": [{"name": "root"},
            {"name": "body", "parent": "root", "position": [0, 1]},
            {"name": "arm", "parent": "body", "position": [0.5, 0], "rotation": -90, "length": 0.6}],
  "slots": [{"name": "front_arm", "bone": "arm", "sprite": "Figures$arm", "offset": [0.3, 0], "order": 3},
            {"name": "shirt", "bone": "body", "sprite": "Figures$shirt", "order": 1},
            {"name": "back_arm", "bone": "arm", "sprite": "Figures$arm", "order": 0},
            {"name": "head", "bone": "body", "sprite": "Figures$head", "offset": [0, 0.8], "order": 1}],
  "animations": [
    {"name": "idle", "duration": 2, "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 90], [2, 0]]}]},
    {"name": "walk", "duration": 1, "bones": [
       {"bone": "root", "translate": [[0, 0, 0], [0.5, 0, 0.2], [1, 0, 0]]},
       {"bone": "body", "scale": [[0, 1, 1], [1, 2, 1]]}]}]})";

// In a 3×3 matrix for 2D the third column holds the translation, and glm indexes columns first, so
// m[2] is where the slot's own origin lands.
glm::vec2 Origin(const glm::mat3& m) { return {m[2].x, m[2].y}; }

// Compares with a tolerance because the positions come out of sines and cosines; what tells apart
// the several checks of one test.
void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// Keeps the order of data.slots(), which is what the draw order test compares.
std::vector<std::string> SlotNames(const SkeletonData& data) {
    std::vector<std::string> names;
    for (const auto& s : data.slots()) names.push_back(s.name);
    return names;
}

}  // namespace

TEST(SkeletonBonesTest, AGoodFileLoadsResolvedWithSlotsInDrawOrder) {
    testsupport::LogCapture logs;
    auto data = SkeletonData::FromText(kPerson, "Skelvane/person", "Skelvane/person.ske.json");
    ASSERT_TRUE(data);
    EXPECT_TRUE(logs.warnings.empty());
    ASSERT_EQ(data->bones().size(), 3u);
    // Parents are stored as indices into the bone list, which keeps the file's order: 0 is root, 1
    // is body, 2 is arm.
    EXPECT_EQ(data->bones()[2].parentIndex, 1);
    EXPECT_EQ(data->bones()[2].length, 0.6f);
    // Lower orders first; the two of order 1 keep the file's order.
    EXPECT_EQ(SlotNames(*data), (std::vector<std::string>{"back_arm", "shirt", "head", "front_arm"}));
    // Index 3 is the slot's place after sorting, where "front_arm" has moved from first in the
    // file to last; its bone is still the arm.
    EXPECT_EQ(data->slots()[3].boneIndex, 2);
    const auto* walk = data->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->bones.size(), 2u);
    EXPECT_EQ(walk->bones[0].boneIndex, 0);
}

TEST(SkeletonBonesTest, HostilePartsAreDroppedEachWithAWarning) {
    struct Case {
        const char* what;
        const char* json;
        // How many bones, slots and bone timelines must survive the load.
        size_t bones, slots, timelines;
        const char* warning;  // a part of the one warning
    };
    // Each text has one fault, and the counts show how far the damage goes. A bone whose parent is
    // unknown, itself, or listed later is dropped, so parents must come before their children. A
    // position of the wrong type costs only the position, and the bone stays. Keys that go from
    // 0.5 back to 0.2 lose their timeline, as do keys for a bone that does not exist.
    const Case cases[] = {
        {"parent unknown", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", 1, 0, 0, "parent \"zz\""},
        {"parent listed later", R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", 1, 0, 0,
         "bone \"b\" dropped"},
        {"bone repeated", R"({"bones": [{"name": "a"}, {"name": "a"}]})", 1, 0, 0, "used twice"},
        {"bone unnamed", R"({"bones": [{"parent": ""}]})", 0, 0, 0, "no name"},
        {"itself as parent", R"({"bones": [{"name": "a", "parent": "a"}]})", 0, 0, 0, "parent \"a\""},
        {"slot bone unknown", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q", "sprite": "A$b"}]})",
         1, 0, 0, "bone \"q\" does not exist"},
        {"sprite without atlas", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "$b"}]})",
         1, 0, 0, "not \"Atlas$name\""},
        {"sprite without name", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "A$"}]})",
         1, 0, 0, "not \"Atlas$name\""},
        {"sprite two dollars", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "A$b$c"}]})",
         1, 0, 0, "not \"Atlas$name\""},
        {"keys of unknown bone",
         R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "duration": 1, "bones": [{"bone": "x", "rotate": [[0, 1]]}]}]})",
         1, 0, 0, "bone \"x\" in animation \"m\""},
        {"keys out of order",
         R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "duration": 1, "bones": [{"bone": "a", "translate": [[0.5, 1, 1], [0.2, 0, 0]]}]}]})",
         1, 0, 0, "do not ascend"},
        {"bones not a list", R"({"bones": 5, "animations": [{"name": "m", "duration": 1}]})", 0, 0, 0, "bones"},
        {"position of wrong type", R"({"bones": [{"name": "a", "position": "up"}]})", 1, 0, 0, "position"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that warnings[0] belongs to this text and not to an
        // earlier one.
        testsupport::LogCapture logs;
        auto data = SkeletonData::FromText(c.json, "Skelvane/bad", "Skelvane/bad.ske.json");
        // Bad parts never make the whole load fail.
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(data->bones().size(), c.bones) << c.what;
        EXPECT_EQ(data->slots().size(), c.slots) << c.what;
        size_t timelines = 0;
        // Timelines belong to animations, so they are summed over all that were kept.
        for (const auto& a : data->animations()) timelines += a.bones.size();
        EXPECT_EQ(timelines, c.timelines) << c.what;
        // Must stop the test when there is no warning, because the next lines read the first one.
        ASSERT_FALSE(logs.warnings.empty()) << c.what;
        EXPECT_NE(logs.warnings[0].find(c.warning), std::string::npos) << c.what << ": " << logs.warnings[0];
        EXPECT_NE(logs.warnings[0].find("Skelvane/bad.ske.json"), std::string::npos) << c.what;
    }
}

TEST(SkeletonBonesTest, ABonesKeyMovesWhatItAndItsChildrenCarry) {
    auto data = SkeletonData::FromText(kPerson, "Skelvane/person", "Skelvane/person.ske.json");
    ASSERT_TRUE(data);
    SkeletonPose pose;
    pose.Evaluate(*data, nullptr, 0.0f);  // rest: the arm hangs down from the shoulder
    // The arm starts at body (0, 1) plus (0.5, 0). Its rotation of -90 turns the slot's offset
    // (0.3, 0) into (0, -0.3), which gives (0.5, 0.7).
    ExpectNear(Origin(pose.slots()[3]), {0.5f, 0.7f}, "front arm at rest");
    // Slot 2 is the head: body height 1 plus its offset of 0.8.
    ExpectNear(Origin(pose.slots()[2]), {0.0f, 1.8f}, "head at rest");

    const auto* idle = data->FindAnimation("idle");
    pose.Evaluate(*data, idle, 1.0f);  // turned 90 degrees back to horizontal
    // The key's 90 is added to the rest rotation of -90, so the offset points along x again: 0.5 +
    // 0.3 = 0.8.
    ExpectNear(Origin(pose.slots()[3]), {0.8f, 1.0f}, "front arm raised");
    pose.Evaluate(*data, idle, 0.5f);  // half way: 45 degrees below horizontal
    // Between the keys at 0 and 1 s the angle is 45, leaving -90 + 45 = -45. The offset of 0.3
    // then has equal parts of about 0.212 right and down.
    const float d = 0.3f * std::sqrt(0.5f);
    ExpectNear(Origin(pose.slots()[3]), {0.5f + d, 1.0f - d}, "front arm half way");
    ExpectNear(Origin(pose.slots()[2]), {0.0f, 1.8f}, "the head does not move with the arm");

    const auto* walk = data->FindAnimation("walk");
    pose.Evaluate(*data, walk, 0.5f);  // the root bobs up 0.2, the body stretches 1.5 wide
    // The root's 0.2 adds to 1 + 0.8. The stretch acts on x alone, and the head's offset has no x
    // part.
    ExpectNear(Origin(pose.slots()[2]), {0.0f, 2.0f}, "head bobbing");
    // The body's scale widens the arm's position from 0.5 to 0.75, and y is 1 + 0.2 - 0.3 = 0.9.
    // "walk" has no keys for the arm, so it is back at its rest angle: nothing of the earlier
    // "idle" pose is left.
    ExpectNear(Origin(pose.slots()[3]), {0.75f, 0.9f}, "arm carried by the stretched body");
    pose.Evaluate(*data, walk, 7.0f);  // after the last key: held there
    // Evaluate does not wrap the time at the duration of 1. The last keys hold, with the root back
    // at 0 and the body 2 wide, so x is 0.5 × 2 and y is 1 - 0.3.
    ExpectNear(Origin(pose.slots()[3]), {1.0f, 0.7f}, "held after the last key");
}
