// The content check, the manifest: every model, figure, sprite, picture, effect and sound a table names
// is listed in assets/manifest.json, and the scene nodes the tables point at are listed there too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentCheckSupport.h"

using contentcheck::ContentTest;
using contentcheck::ReadAssetJson;

namespace {

// One mention of an asset by a table. The kind has to be spelled like a key under "assets" in the
// manifest, because it is the lookup key into listed_; the source serves the failure message
// alone.
struct Named {
    std::string kind;  // the manifest's section
    std::string path;
    std::string source;
};

// SetUp turns the manifest into one set of paths per section. The Collect methods then turn table
// rows into the paths they stand for and append them to named_, and the first test looks each of
// those up. The second test skips that list and compares node names through SceneNodes.
class ContentManifestTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        manifest_ = ReadAssetJson("manifest.json");
        ASSERT_TRUE(manifest_.is_object()) << "assets/manifest.json does not read";
        // A section that the manifest lacks simply gets no set here. Its assets are then reported
        // one by one as not listed.
        for (const auto& [kind, entries] : manifest_["assets"].items()) {
            for (const auto& entry : entries) listed_[kind].insert(entry.value("path", ""));
        }
    }
    // The manifest is const in this method, so a group that is absent is not added by the lookup:
    // the group must be in the file, and its entries must be strings.
    std::set<std::string> SceneNodes(const char* group) const {
        std::set<std::string> nodes;
        for (const auto& node : manifest_["sceneNodes"][group]) nodes.insert(node.get<std::string>());
        return nodes;
    }
    // Repeats are kept on purpose of the message: an asset named by two rows is reported once for
    // each, with its own source.
    void Add(std::string kind, std::string path, std::string source) {
        named_.push_back({std::move(kind), std::move(path), std::move(source)});
    }
    void CollectStaffAndStudents();
    void CollectSchool();
    void CollectContent();

    engine::Json manifest_;
    std::map<std::string, std::set<std::string>> listed_;
    std::vector<Named> named_;
};

// Builds full paths from the short names in the rows. A sprite is written as atlas, "$", sprite
// name, so an ornament of level 3 with the icon "desk" gives "Ornament3$desk", and its model is
// looked for under "Map/Ornament/level3/".
void ContentManifestTest::CollectSchool() {
    for (const OrnamentCfg* row : Ornaments()) {
        const std::string level = std::to_string(row->Level);
        Add("models", "Map/Ornament/level" + level + "/" + row->ModelPath, row->ID);
        Add("sprites", "Ornament" + level + "$" + row->Icon, row->ID);
    }
    for (const auto& [id, car] : Config().CarCfgMap()) {
        // The car's cell already holds the whole path, unlike the ornament's, so no folder is put
        // in front.
        Add("models", car.ModelPath, "car " + id);
        Add("sprites", "CarIcon$" + car.Icon, "car " + id);
        Add("sprites", "CarLogo$" + car.BrandIcon, "car " + id);
    }
    for (const auto& [id, prop] : Config().PropCfgMap()) {
        Add("sprites", prop.AtlasRes + "$" + prop.IconRes, "prop " + std::to_string(id));
    }
    for (const auto& [id, store] : Config().StoreCfgMap()) {
        // The picture follows the store's level, not its id; the id appears in the message alone.
        Add("textures", "Textures/OutsideSchool/" + std::to_string(store.Level),
            "store " + std::to_string(id));
    }
    for (const auto& [phase, row] : Config().CarLifeCfgMap()) {
        const std::string where = "phase " + std::to_string(phase);
        for (const std::string& effect : row.AttachEffects) Add("effects", "Map/" + effect, where);
        // The loop goes over pointers to the three fields to avoid copying them. An empty cell
        // names no sound and is skipped, or the bare folder "Audio/" would be reported as an
        // unlisted asset.
        for (const std::string* sound : {&row.StartSound, &row.StaySound, &row.EndSound}) {
            if (!sound->empty()) Add("sounds", "Audio/" + *sound, where);
        }
        // This cell holds the complete sprite name, so no atlas is added.
        if (!row.EndFloorTween.empty()) Add("sprites", row.EndFloorTween, where);
    }
    // These effects come from a game constant, not from a row, so the constant's name stands as
    // the source.
    for (const std::string& effect : GameConst::ACCIDENT_EFFECTS())
        Add("effects", "Map/Effect/" + effect, "AccidentEffects");
}

void ContentManifestTest::CollectStaffAndStudents() {
    for (const auto& [id, staff] : Config().StaffCfgMap()) {
        Add("skeletalFigures", "Skelvane/" + staff.ModelPath, "staff " + id);
        Add("sprites", "StaffIcon$" + staff.Icon, "staff " + id);
        // The small and the big head picture share one atlas.
        Add("sprites", "StaffHeadIcon$" + staff.HeadIcon, "staff " + id);
        Add("sprites", "StaffHeadIcon$" + staff.BigHeadIcon, "staff " + id);
    }
    for (const auto& [id, student] : Config().StudentCfgMap()) {
        const std::string where = "student " + std::to_string(id);
        // A student's figure is needed in two folders under the same name, and a staff member's in
        // the first alone, so a new student figure takes two manifest entries.
        Add("skeletalFigures", "Skelvane/" + student.ModelPath, where);
        Add("skeletalFigures", "Skelvane(UIX)/" + student.ModelPath, where);
        Add("sprites", "StudentIcon$" + student.Icon, where);
    }
}

void ContentManifestTest::CollectContent() {
    for (int32_t id : Config().GetAllTheatreIdList()) {
        const std::string where = "story " + std::to_string(id);
        // A story is a list of rows under one id. The id comes from the list of known stories, so
        // the lookup is dereferenced directly, and front() needs the list to have a row.
        const std::vector<TheatreCfg>& rows = *Config().GetTheatreCGList(id);
        // The icon and the pages are read from the story's first row, while the movie picture is
        // read from each row.
        Add("sprites", "TheatreIcon$" + rows.front().Icon, where);
        for (const std::string& page : rows.front().PicRes)
            Add("textures", "Textures/Theatre/" + page, where);
        for (const TheatreCfg& row : rows) Add("textures", "Textures/Movie/" + row.CGRes, where);
    }
    for (const auto& [id, game] : Config().ExamGameCfgMap()) {
        Add("sprites", "GameIcon$" + game.StartIcon, "exam game " + std::to_string(id));
        // The start icon is a name inside the GameIcon atlas; this one is written out in full in
        // the table.
        Add("sprites", game.Icon, "exam game " + std::to_string(id));
    }
}

}  // namespace

TEST_F(ContentManifestTest, EveryAssetATableNamesIsListed) {
    CollectSchool();
    CollectStaffAndStudents();
    CollectContent();
    // Without this, empty tables would leave nothing to look up and the test would pass.
    ASSERT_FALSE(named_.empty());
    for (const Named& n : named_) {
        // Indexing with an unknown kind yields an empty set, so a misspelt section fails as not
        // listed instead of throwing.
        EXPECT_TRUE(listed_[n.kind].count(n.path))
            << n.kind << " " << n.path << " (named by " << n.source << ")";
    }
}

TEST_F(ContentManifestTest, SceneNodesTheTablesPointAtAreListed) {
    const std::set<std::string> anchors = SceneNodes("MapAnchors");
    // The ornament type names double as the names of the map's anchors.
    for (const std::string& type : Config().GetOrnamentTypeList()) EXPECT_TRUE(anchors.count(type)) << type;
    const std::set<std::string> points = SceneNodes("DropPoint");
    // Points 1 and 2 are required whatever the tables say; further ones are needed when a row
    // names them.
    for (const char* fixed : {"1", "2"}) EXPECT_TRUE(points.count(fixed)) << "drop point " << fixed;
    const std::set<std::string> passPoints = SceneNodes("SubjectPassPoint");
    for (const auto& [phase, row] : Config().CarLifeCfgMap()) {
        // Zero or less names no drop point. A number is compared as text, so 3 must be listed as
        // "3".
        if (row.DropPointNo > 0) {
            EXPECT_TRUE(points.count(std::to_string(row.DropPointNo))) << "phase " << phase;
        }
        // The pass point matters when the phase has a banner to show there.
        if (!row.EndFloorTween.empty()) {
            EXPECT_TRUE(passPoints.count(row.EndFloorPoint)) << "phase " << phase;
        }
    }
    for (const auto& [id, guide] : Config().GuideDataMap()) {
        for (const GuideStepData& step : guide.StepData) {
            // HighlightArea is checked as a drop point number for pick-up steps alone; in steps of
            // another style it is left unchecked.
            if (step.GuideStyle == EGuideStyle::PickUp) {
                EXPECT_TRUE(points.count(step.HighlightArea)) << "guide " << id;
            }
        }
    }
}
