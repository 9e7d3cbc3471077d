// The content check, the scene: the first scene, the templates and the tables agree. The map has an
// anchor per ornament type and every ornament model exists; the car-life phases run without gaps,
// reopen the dispatch gate, drop on existing points and pop banners at existing pass points; every car
// model plays every state its script can name; figures, effects and the accident steps exist; and the
// scene is laid out the way the queues and the stroll area read it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContentCheckSupport.h"
#include "support/GeneratorCheck.h"

using contentcheck::ContentTest;
using contentcheck::ReadAssetJson;

namespace {

// A node of a scene or template file by slash path below `node`, or null.
const engine::Json* Child(const engine::Json& node, const std::string& path) {
    // Takes one name of the path per pass and goes one level down. For "CarCenter/1" the first
    // pass reads "CarCenter" up to the slash at 9, the second starts at 10, reads "1" and ends the
    // loop. The result points into the given node, so that node must outlive it and stay
    // unchanged.
    const engine::Json* at = &node;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const engine::Json* next = nullptr;
        // If siblings share a name, the last one is taken, because the search does not stop at a
        // match.
        if (at->contains("children"))
            for (const auto& c : (*at)["children"])
                if (c.value("name", "") == name) next = &c;
        if (next == nullptr) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// Looks at the node's own components and not at those of its children.
bool HasComponent(const engine::Json& node, const std::string& type) {
    if (!node.contains("components")) return false;
    for (const auto& c : node["components"])
        if (c.value("type", "") == type) return true;
    return false;
}

// Gives the position relative to the parent, with no parent offsets added. A null node, or one
// without a position, counts as the origin, so a result of Child can be passed straight in.
glm::vec3 Position(const engine::Json* node) {
    if (node == nullptr || !node->contains("transform") || !(*node)["transform"].contains("position")) return glm::vec3(0);
    const auto& p = (*node)["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Takes the path without its extension, as the tables write it. A file that does not read as a
// JSON object counts as missing.
bool AssetExists(const std::string& path) { return ReadAssetJson(path + ".json").is_object(); }

// Keeps the App node of the first scene and its Scene child, so the tests can give paths below
// either one. The tests hold these against the tables and the template files, which they read as
// plain JSON without building any scene objects.
class ContentSceneTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        const engine::Json scene = ReadAssetJson("Scenes/Main.json");
        // If no root is called App, app_ stays null, Child finds nothing in it, and the assertion
        // below reports the missing node.
        for (const auto& root : scene["roots"])
            if (root.value("name", "") == "App") app_ = root;
        const engine::Json* world = Child(app_, "Scene");
        ASSERT_NE(world, nullptr) << "Scenes/Main.json: App/Scene is missing";
        // A copy, so the pointers that Child returns from it stay valid for the whole test.
        scene_ = *world;
    }
    // Counts the children whatever they are called. The test of the scene's nodes then asks for
    // the names 1 up to this count, so four points named 1, 2, 3 and 5 fail at 4.
    int DropPointCount() const {
        const engine::Json* drops = Child(scene_, "DropPoint");
        return drops && drops->contains("children") ? static_cast<int>((*drops)["children"].size()) : 0;
    }
    engine::Json app_;
    engine::Json scene_;
};

TEST_F(ContentSceneTest, TheSceneHasEveryNodeTheSchoolLooksUp) {
    // This node lies beside Scene under App, so it is looked up from app_; the paths below start
    // at scene_.
    ASSERT_NE(Child(app_, "Canvas2D/AssistRt"), nullptr);
    for (const char* path : {"Camera", "AssistPoints/GroundhogStandbyPoint", "AssistPoints/DropPiePoint",
                             "MapRoot/SchoolCenter/TeacherLimit/1", "MapRoot/SchoolCenter/TeacherLimit/2",
                             "MapRoot/SchoolCenter/TeacherLimit/BackPoint", "ReceptionCenter/WaitQueue/1",
                             "ReceptionCenter/WaitQueue/2", "ReceptionCenter/WaitQueue/NotSuitPoint",
                             "Subject1Center/EnterQueue/1", "Subject23Center/EnterQueue/1", "CarCenter",
                             "GuestCenter/GuestPoint/1/door", "GuestCenter/GuestPoint/1/man_start",
                             "GuestCenter/GuestPoint/1/man_end"})
        EXPECT_NE(Child(scene_, path), nullptr) << "Scenes/Main.json: App/Scene/" << path << " is missing";
    // With no drop points the loop would check nothing and pass.
    ASSERT_GT(DropPointCount(), 0);
    for (int i = 1; i <= DropPointCount(); ++i) {
        const engine::Json* point = Child(scene_, "DropPoint/" + std::to_string(i));
        ASSERT_NE(point, nullptr) << "App/Scene/DropPoint/" << i << " is missing (numbers without gaps)";
        EXPECT_TRUE(HasComponent(*point, "DropPoint")) << "App/Scene/DropPoint/" << i;
    }
}

TEST_F(ContentSceneTest, TheQueuesAndTheStrollAreaAreLaidOutAsTheyAreRead) {
    const glm::vec3 p1 = Position(Child(scene_, "ReceptionCenter/WaitQueue/1"));
    const glm::vec3 p2 = Position(Child(scene_, "ReceptionCenter/WaitQueue/2"));
    const glm::vec3 p3 = Position(Child(scene_, "ReceptionCenter/WaitQueue/3"));
    // The queue runs from 1 to 2 along x and then turns along z towards 3. The direction is
    // compared, not the spacing. The points are siblings, so their local positions can be compared
    // directly.
    EXPECT_LT(p2.x, p1.x) << "WaitQueue/2 lies toward -x of WaitQueue/1";
    EXPECT_LT(p3.z, p2.z) << "WaitQueue/3 lies toward -z of WaitQueue/2";
    EXPECT_GT(Position(Child(scene_, "ReceptionCenter/WaitQueue/NotSuitPoint")).z, p3.z)
        << "the not-suit line runs from NotSuitPoint toward -z to the born point";
    const glm::vec3 a = Position(Child(scene_, "MapRoot/SchoolCenter/TeacherLimit/1"));
    const glm::vec3 b = Position(Child(scene_, "MapRoot/SchoolCenter/TeacherLimit/2"));
    // The two points are opposite corners, and height is ignored. From any place in the rectangle
    // some corner is at least half the diagonal away, the centre being the worst case. A diagonal
    // above 4 therefore leaves a point more than 2 away: a 3 by 4 area has a diagonal of 5, and
    // its centre is 2.5 from each corner.
    EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 4.0f) << "the stroll area holds points 2 apart from anywhere";
    // These nodes are parents of placed things. At the origin they add no offset to the positions
    // of their children. The empty name stands for the Scene node itself, which Child cannot
    // return.
    for (const char* origin : {"", "DropPoint", "CarCenter", "MapRoot", "MapRoot/SchoolCenter"})
        EXPECT_EQ(Position(*origin ? Child(scene_, origin) : &scene_), glm::vec3(0)) << origin << " sits at the origin";
}

TEST_F(ContentSceneTest, TheMapHasAnAnchorPerOrnamentTypeAndEveryModelExists) {
    // The template's root is the Map node, so anchor names are looked up directly below it.
    const engine::Json map = ReadAssetJson("Map/Map.json");
    ASSERT_TRUE(HasComponent(map, "Map"));
    const engine::Json* exam = Child(map, "#exam");
    ASSERT_NE(exam, nullptr);
    EXPECT_TRUE(HasComponent(*exam, "WorldText")) << "Map/Map/#exam carries the blackboard";
    for (const OrnamentCfg* row : Ornaments()) {
        EXPECT_NE(Child(map, row->RootName), nullptr) << "Map/Map has no anchor " << row->RootName;
        const std::string model = "Map/Ornament/level" + std::to_string(row->Level) + "/" + row->ModelPath;
        const engine::Json json = ReadAssetJson(model + ".json");
        EXPECT_TRUE(json.is_object()) << "Ornament " << row->ID << ": " << model << " is missing";
        // Of the ornaments, the house alone must carry this node, at each level it has. The second
        // test of json keeps a missing model from being reported twice.
        if (row->RootName == "house" && json.is_object()) {
            EXPECT_NE(Child(json, "#exam"), nullptr) << model << " has no #exam for the blackboard";
        }
        EXPECT_GT(row->ModelScale, 0.0f) << "Ornament " << row->ID;
    }
}

TEST_F(ContentSceneTest, TheCarLifeTableAgreesWithTheSceneAndTheCarModels) {
    const int32_t max = Config().GetMaxCarLifePhase();
    bool reopens = false;
    // Gathers the animation states the table can ask of a car. Phase 1 is put in by hand because
    // the loop skips it after checking that its row exists.
    std::set<std::string> states{"part1"};
    for (int32_t p = 1; p <= max; ++p) {
        const CarLifeCfg* row = Config().GetCarLifeCfg(p);
        // Has to stop the test, because the row is dereferenced below.
        ASSERT_NE(row, nullptr) << "CarLife: phase " << p << " is missing (phases run 1.." << max << ")";
        if (p == 1) continue;
        // One phase with an end state is enough, so the flag is gathered and judged after the
        // loop.
        reopens = reopens || row->StartEndExits == 1;
        // Drop points are numbered from 1 without gaps, so a comparison with the count is enough:
        // with six points, 6 passes and 7 fails. Zero passes as no drop point.
        EXPECT_LE(row->DropPointNo, DropPointCount()) << "CarLife phase " << p << ": no drop point " << row->DropPointNo;
        if (!row->EndFloorPoint.empty()) {
            EXPECT_NE(Child(scene_, "SubjectPassPoint/" + row->EndFloorPoint), nullptr)
                << "CarLife phase " << p << ": no pass point " << row->EndFloorPoint;
        }
        for (const std::string& effect : row->AttachEffects)
            EXPECT_TRUE(AssetExists("Map/" + effect)) << "CarLife phase " << p << ": no effect Map/" << effect;
        const std::string part = "part" + std::to_string(p);
        // Phase 3 with a start and an end asks for "part3_start" and "part3_end" but not for
        // "part3"; without them it asks for "part3" alone. An accident weight above zero adds
        // "part3_FAIL" in both cases.
        if (row->StartEndExits == 1) {
            states.insert(part + "_start");
            states.insert(part + "_end");
        } else {
            states.insert(part);
        }
        if (row->AccidentWeight > 0) states.insert(part + "_FAIL");
    }
    EXPECT_TRUE(reopens) << "CarLife: no phase has an end state, so the dispatch gate would never reopen";
    // Runs after the phase loop, since each car is held against the complete set of states.
    for (const CarCfg& car : Rows<CarCfg>()) {
        const engine::Json model = ReadAssetJson(car.ModelPath + ".json");
        ASSERT_TRUE(model.is_object()) << "Car " << car.ID << ": " << car.ModelPath << " is missing";
        std::string controller;
        // The car's template names its controller, and the controller's file lists the clips, so a
        // state is found by going through both files.
        for (const auto& c : model["components"])
            if (c.value("type", "") == "Animator") controller = c["fields"].value("controller", "");
        const engine::Json anim = ReadAssetJson(controller + ".controller.json");
        ASSERT_TRUE(anim.is_object()) << "Car " << car.ID << ": no animator controller " << controller;
        std::set<std::string> clips;
        for (const auto& clip : anim["clips"])
            if (clip.value("length", 0.0) > 0.0) clips.insert(clip.value("name", ""));
        // Clips that no phase asks for are allowed.
        for (const std::string& state : states)
            EXPECT_TRUE(clips.contains(state)) << "Car " << car.ID << ": " << controller << " has no state " << state;
    }
}

TEST_F(ContentSceneTest, FiguresEffectsAndHoldersExist) {
    for (const char* holder : {"Car/Car", "Student/Student", "Teacher/Teacher", "Staff/Staff", "Staff/RepairMan",
                               "Map/items/money", "Map/items/popularity", "Map/items/touying", "Map/Effect/excSmoke",
                               "Map/Effect/speedup", "Map/Effect/speeddown", "Skelvane/role_20"})
        EXPECT_TRUE(AssetExists(holder)) << holder << " is missing";
    // A figure is two files: the ".ske.json" that lists its animations and the template of the
    // same name. The result is false if either part falls short, so the message names the figure
    // and not the cause.
    auto hasAnimations = [](const std::string& figure, std::vector<std::string> names) {
        const engine::Json ske = ReadAssetJson("Skelvane/" + figure + ".ske.json");
        std::set<std::string> have;
        for (const auto& a : ske["animations"]) have.insert(a.value("name", ""));
        for (const auto& n : names)
            if (!have.contains(n)) return false;
        return AssetExists("Skelvane/" + figure);
    };
    for (const StudentCfg& row : Rows<StudentCfg>())
        EXPECT_TRUE(hasAnimations(row.ModelPath, {"idle", "walk"})) << "Student " << row.ID << ": figure " << row.ModelPath;
    // Staff with a type above 100 are passed over, so their rows need no walking figure here.
    for (const StaffCfg& row : Rows<StaffCfg>())
        if (row.Type <= 100) {
            EXPECT_TRUE(hasAnimations(row.ModelPath, {"idle", "walk"})) << "Staff " << row.ID << ": figure " << row.ModelPath;
        }
    const auto& times = GameConst::ACCIDENT_TIMES();
    const auto& effects = GameConst::ACCIDENT_EFFECTS();
    // Entry i of the times belongs to entry i of the effects, so a step added to one list must be
    // added to the other.
    EXPECT_EQ(times.size(), effects.size()) << "GameConfig: AccidentTimes and AccidentEffects need one entry per step";
    for (const std::string& effect : effects) EXPECT_TRUE(AssetExists("Map/Effect/" + effect)) << effect;
    EXPECT_GE(GameConst::DROP_POINT_COIN_OBJ_LIMIT(), 1);
    EXPECT_GE(GameConst::MAX_QUEUE_STD_CNT(), 1);
    // Both constants must hold exactly two numbers.
    EXPECT_EQ(GameConst::START_SEND_LEARNING_STD().size(), 2u);
    EXPECT_EQ(GameConst::START_SEND_COMPLETED_STD().size(), 2u);
}

// The scene content is what tools/gen-school.py writes from its layout and the tables now.
TEST_F(ContentSceneTest, TheSceneContentIsWhatItsGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-school.py");
}

}  // namespace
