// The guide table's targets against the real panel templates: every path a step names is found on its
// panel, indices included, and carries the graphic that takes the step's touch; panels not built yet
// are named in the pending list, which must not name a panel that exists or that no step targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GuideTargetCheck.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "framework/app/GameComponents.h"
#include "game/data/config/ContentCheckSupport.h"

namespace {

using guidecheck::Resolve;

class GuideTargetsContentTest : public contentcheck::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
    static bool TemplateExists(const std::string& view) {
        return std::filesystem::exists(std::string(DS_ASSETS_DIR) + "/View/" + view + ".json");
    }
    // Whether a component type of that template name draws (and so can take a touch).
    static bool IsGraphicType(const std::string& type) {
        const engine::ComponentType* registered = engine::ComponentRegistry::Find(type);
        if (registered == nullptr) return false;
        engine::SceneObject* scratch = engine::SceneObject::Create("scratch", nullptr, true);
        scratch->SetActive(false);  // no Awake
        const bool graphic = engine::ComponentCast<engine::Graphic>(registered->add(*scratch)) != nullptr;
        engine::Object::DestroyImmediate(scratch);
        return graphic;
    }
    static bool HasOwnGraphic(const engine::Json& node) {
        if (!node.contains("components")) return false;
        return std::any_of(node["components"].begin(), node["components"].end(),
                           [](const engine::Json& c) { return IsGraphicType(c.value("type", "")); });
    }
    std::vector<const GuideData*> Guides() {
        std::vector<const GuideData*> list;
        for (const auto& [id, guide] : Config().GuideDataMap()) list.push_back(&guide);
        return list;
    }
    // "" when the target resolves on its template, else why not.
    static std::string Check(const engine::Json& view, const guidecheck::Target& t) {
        const engine::Json* node = nullptr;
        std::string highlight = t.path, hitDown;
        if (t.what == "hit-down") {
            hitDown = t.path.substr(t.path.find('|') + 1);
            highlight = t.path.substr(0, t.path.find('|'));
        }
        if (std::string why = Resolve(view, view, highlight, node); !why.empty()) return why;
        if (!hitDown.empty())
            if (std::string why = Resolve(view, *node, hitDown, node); !why.empty()) return why;
        if (t.what != "page" && !HasOwnGraphic(*node)) return "the target carries no graphic of its own";
        return {};
    }
};

TEST_F(GuideTargetsContentTest, EveryTargetIsFoundOnItsPanelOrItsPanelIsPending) {
    const auto pending = guidecheck::ReadPendingList(std::string(DS_FIXTURES_DIR) + "/guide/pending-panels.txt");
    std::set<std::string> targetedPending;
    const auto targets = guidecheck::TargetsOf(Guides());
    ASSERT_FALSE(targets.empty());
    for (const guidecheck::Target& t : targets) {
        const std::string where = "guide " + std::to_string(t.guide) + " step " + std::to_string(t.step) + " (" +
                                  t.what + ") " + t.view + ": " + t.path;
        const bool isPending = std::find(pending.begin(), pending.end(), t.view) != pending.end();
        if (!TemplateExists(t.view)) {
            EXPECT_TRUE(isPending) << where << ": the panel has no template and is not on the pending list";
            targetedPending.insert(t.view);
            continue;
        }
        EXPECT_FALSE(isPending) << where << ": the panel exists now; take it off the pending list";
        const engine::Json view = contentcheck::ReadAssetJson("View/" + t.view + ".json");
        EXPECT_EQ(Check(view, t), "") << where;
    }
    for (const std::string& view : pending)
        EXPECT_TRUE(targetedPending.contains(view) || TemplateExists(view))
            << view << " is on the pending list but no guide step targets it";
}

// The resolver on a small panel: plain paths, an index through the children, through a recycling
// list's row, and the faults it must report.
TEST_F(GuideTargetsContentTest, PathsResolveWithOneBasedIndicesThroughChildrenAndListRows) {
    engine::Json view;
    ASSERT_TRUE(engine::ParseJson(R"({"name":"UIDemo","children":[
        {"name":"Tabs","children":[{"name":"A"},{"name":"B","children":[{"name":"Dot"}]}]},
        {"name":"List","components":[{"type":"LoopListView","fields":{"itemTemplates":["Content/Row"]}}],
         "children":[{"name":"Content","children":[{"name":"Row","children":[{"name":"GoBtn"}]}]}]}]})",
                                  view));
    struct Case {
        const char* path;
        const char* found;  // the name of the node found, or "" when the path must fail
    };
    const Case cases[] = {
        {"Tabs/B/Dot", "Dot"}, {"Tabs:2", "B"},         {"Tabs:2:Dot", "Dot"}, {"Tabs:1", "A"},
        {"List:3:GoBtn", "GoBtn"}, {"List:1", "Row"},   {"Tabs:3", ""},        {"Tabs:0", ""},
        {"Tabs:x", ""},        {"Tabs:1:Dot", ""},      {"Tabs/C", ""},        {"List:2:Missing", ""},
    };
    for (const Case& c : cases) {
        const engine::Json* node = nullptr;
        const std::string why = Resolve(view, view, c.path, node);
        if (*c.found) {
            EXPECT_EQ(why, "") << c.path;
            ASSERT_NE(node, nullptr) << c.path;
            EXPECT_EQ(node->value("name", ""), c.found) << c.path;
        } else {
            EXPECT_NE(why, "") << c.path << " should not resolve";
        }
    }
}

// A target on a panel that exists but lacks it is a fault of the check, not a pending panel.
TEST_F(GuideTargetsContentTest, AMissingTargetOnAnExistingPanelIsReported) {
    const engine::Json hud = contentcheck::ReadAssetJson("View/UIMain.json");
    EXPECT_EQ(Check(hud, {1, 1, "UIMain", "Bottom/BoostBtn", "highlight"}), "");
    EXPECT_NE(Check(hud, {1, 1, "UIMain", "Bottom/NoSuchBtn", "highlight"}), "");
    EXPECT_NE(Check(hud, {1, 1, "UIMain", "Bottom", "highlight"}), "") << "a graphic-less group cannot take the touch";
}

}  // namespace
