// Templates: parsing, building with registered components, reference fields, and refusals.
#include <gtest/gtest.h>

#include <string>

#include "ResourceTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using engine::Resources;
using engine::SceneObject;
using engine::Template;
using restest::Contains;
using testsupport::LogCapture;
using restest::TestDoor;

namespace {

// Covers a template's life from JSON text to live objects. Resources::Load or Template::FromText
// parses and checks the shape of the text, and gives null with one logged error when it is wrong.
// Instantiate then builds the nodes, resolving component types, layer names and node references,
// so mistakes in those show up only at that stage and do not stop the build. Most tests therefore
// place a LogCapture around the stage they are about and check both the result and the exact
// number of messages.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        restest::RegisterTestComponents();
        // The call list is static and outlives each test, so it is emptied here for the tests that
        // compare it whole.
        TestDoor::Calls().clear();
    }
    std::shared_ptr<Template> Panel() { return Resources::Load<Template>("resources/View/Panel"); }

    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR}};
};

}  // namespace

TEST_F(TemplateTest, BuildsNodesComponentsFieldsAndReferences) {
    auto tmpl = Panel();
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->source(), "resources/View/Panel.json");
    // Capturing starts after the load, so only messages from building count.
    LogCapture log;
    SceneObject* panel = engine::Instantiate(*tmpl);
    ASSERT_NE(panel, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().message;

    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->layer(), 5);
    ASSERT_NE(panel->rectTransform(), nullptr);
    EXPECT_EQ(panel->rectTransform()->anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(panel->rectTransform()->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(panel->rectTransform()->sizeDelta(), glm::vec2(-20.0f, -40.0f));

    SceneObject* bg = panel->FindPath("Bg");
    // The path leads through "Title", which is inactive: FindPath finds nodes whatever their
    // active state.
    SceneObject* label = panel->FindPath("Title/Label");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(bg->rectTransform()->anchoredPosition(), glm::vec2(5.0f, 6.0f));
    EXPECT_FALSE(panel->FindPath("Title")->activeSelf());

    auto* door = panel->GetComponent<TestDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->count, 3);
    EXPECT_FLOAT_EQ(door->speed, 2.0f);
    EXPECT_EQ(door->title, "Front door");
    EXPECT_EQ(door->steps, (std::vector<int32_t>{10, 20, 30}));
    // References are compared by address with nodes of this instance. The component sits on the
    // template's root node, so self and root both come out as panel, while peer names a component
    // on another node instead of the node itself.
    EXPECT_EQ(door->target.Get(), bg);
    EXPECT_EQ(door->self.Get(), panel);
    EXPECT_EQ(door->root.Get(), panel);
    EXPECT_EQ(door->label.Get(), label);
    EXPECT_EQ(door->peer.Get(), label->GetComponent<TestDoor>());

    auto* inner = label->GetComponent<TestDoor>();
    EXPECT_FALSE(inner->enabled());
    EXPECT_EQ(inner->count, 9);
    EXPECT_EQ(inner->target.Get(), bg);
    EXPECT_EQ(inner->label.Get(), label);
    EXPECT_EQ(inner->title, "untitled");
}

TEST_F(TemplateTest, AwakeSeesEveryFieldAndReferenceAndWaitsForActivation) {
    SceneObject* panel = engine::Instantiate(*Panel());
    auto* door = panel->GetComponent<TestDoor>();
    EXPECT_TRUE(door->awoke);
    EXPECT_EQ(door->countAtAwake, 3);
    // Comparing instance ids shows that the object seen in Awake is the final "Bg" of this
    // instance, not just one of the same name.
    EXPECT_EQ(door->targetIdAtAwake, panel->FindPath("Bg")->GetInstanceID());
    // The list is exact: the second TestDoor, below the inactive "Title", must add nothing yet.
    EXPECT_EQ(TestDoor::Calls(), (std::vector<std::string>{"Panel.Awake", "Panel.OnEnable"}));

    auto* inner = panel->FindPath("Title/Label")->GetComponent<TestDoor>();
    EXPECT_FALSE(inner->awoke);  // under the inactive "Title"
    // Awake runs inside SetActive, with no engine step needed in between.
    panel->FindPath("Title")->SetActive(true);
    EXPECT_TRUE(inner->awoke);
    EXPECT_EQ(inner->targetAtAwake, "Bg");
    EXPECT_EQ(TestDoor::Calls().back(), "Label.Awake");  // disabled: no OnEnable
}

TEST_F(TemplateTest, EachInstanceRefersWithinItself) {
    auto tmpl = Panel();
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    // The canvas has no parent to take a size from, so it is given one for the stretched panels to
    // measure against.
    canvas->rectTransform()->SetRootSize({750.0f, 1334.0f});
    SceneObject* a = engine::Instantiate(*tmpl, canvas);
    SceneObject* b = engine::Instantiate(*tmpl, canvas);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->parent(), canvas);
    // If bound objects were kept in the shared template, both instances would point at the same
    // "Bg"; each must find its own.
    EXPECT_EQ(a->GetComponent<TestDoor>()->target.Get(), a->FindPath("Bg"));
    EXPECT_EQ(b->GetComponent<TestDoor>()->target.Get(), b->FindPath("Bg"));
    // Stretched to the canvas less its size delta.
    EXPECT_FLOAT_EQ(a->rectTransform()->rect().width, 730.0f);
    // With a size delta of (-20, -40), the width is 750 - 20 = 730 and the height 1334 - 40 =
    // 1294.
    EXPECT_FLOAT_EQ(a->rectTransform()->rect().height, 1294.0f);
}

TEST_F(TemplateTest, TransformNodeAndDefaultName) {
    auto tmpl = Resources::Load<Template>("resources/View/Car");
    ASSERT_TRUE(tmpl);
    SceneObject* car = engine::Instantiate(*tmpl);
    EXPECT_EQ(car->name(), "Car");
    EXPECT_EQ(car->rectTransform(), nullptr);
    EXPECT_EQ(car->transform().localPosition(), glm::vec3(1, 2, 3));
    const glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // The dot product of two unit quaternions is 1 when they are equal. The negated quaternion is
    // the same rotation but would give -1, so the sign matters here too.
    EXPECT_NEAR(glm::dot(car->transform().localRotation(), expected), 1.0f, 1e-5f);
    EXPECT_EQ(car->transform().localScale(), glm::vec3(2.0f));
    ASSERT_NE(car->FindChild("Wheel"), nullptr);
    // Scales are local, so the parent's factor of 2 does not show in the child.
    EXPECT_EQ(car->FindChild("Wheel")->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TemplateTest, MalformedFilesAreRefusedWithAnErrorNamingTheFile) {
    struct Case {
        const char* path;
        const char* detail;
    };
    // The detail for BadShape is the place inside the JSON, counted from zero: children[1] is the
    // second child.
    const Case cases[] = {
        {"resources/Bad/BadJson", "BadJson.json"},
        {"resources/Bad/BadShape", "children[1].children"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Resources::Load<Template>(c.path)) << c.path;
        ASSERT_EQ(log.errors.size(), 1u) << c.path;
        EXPECT_TRUE(Contains(log.errors[0], engine::AssetName(c.path) + ".json")) << log.errors[0];
        EXPECT_TRUE(Contains(log.errors[0], c.detail)) << log.errors[0];
        EXPECT_TRUE(log.warnings.empty());
    }
}

TEST_F(TemplateTest, NodesOfTheWrongShapeAreRefused) {
    std::string deep = "{}";
    // Wraps the empty node kMaxTemplateDepth + 1 times. With a limit of 2 that would be three
    // wraps and four nested nodes, the deepest three levels below the root.
    for (int i = 0; i <= engine::kMaxTemplateDepth; ++i) deep = R"({"children": [)" + deep + "]}";
    // Each text is valid JSON with one thing wrong in its shape, such as a wrong type, a short
    // vector, a layer number out of range, or "rect": false beside a rectTransform.
    const std::string cases[] = {
        "[]",
        "\"Panel\"",
        R"({"name": 5})",
        R"({"active": "yes"})",
        R"({"layer": 40})",
        R"({"layer": [5]})",
        R"({"rect": false, "rectTransform": {}})",
        R"({"rectTransform": {"pivot": [0.5]}})",
        R"({"transform": {"position": [1, 2]}})",
        R"({"transform": [1, 2, 3]})",
        R"({"components": {"type": "TestDoor"}})",
        R"({"components": [{"fields": {}}]})",
        R"({"components": [{"type": "TestDoor", "fields": [1]}]})",
        R"({"components": [{"type": 3}]})",
        R"({"children": [{"name": "A"}, 7]})",
        deep,
    };
    for (const std::string& text : cases) {
        LogCapture log;
        // No file is read here; the last argument is the source name that the error must repeat.
        EXPECT_FALSE(Template::FromText(text, "Inline", "Inline.json")) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_TRUE(Contains(log.errors[0], "Inline.json")) << log.errors[0];
    }
}

TEST_F(TemplateTest, UnknownComponentTypeIsAnErrorAndTheNodeIsStillBuilt) {
    LogCapture log;
    // The capture also spans the load, so loading and building together may log just one error.
    // The temporary pointer keeps the template alive until Instantiate returns.
    SceneObject* odd = engine::Instantiate(*Resources::Load<Template>("resources/Bad/UnknownType"));
    ASSERT_NE(odd, nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(Contains(log.errors[0], "NoSuchComponent")) << log.errors[0];
    EXPECT_TRUE(Contains(log.errors[0], "UnknownType.json")) << log.errors[0];
    // The unknown type costs only its own component: the other component on the node and the child
    // node are still built.
    ASSERT_NE(odd->GetComponent<TestDoor>(), nullptr);
    EXPECT_EQ(odd->GetComponent<TestDoor>()->count, 4);
    EXPECT_NE(odd->FindChild("Child"), nullptr);
}

TEST_F(TemplateTest, BadFieldValuesWarnAndUnboundReferencesAreErrors) {
    LogCapture log;
    SceneObject* obj = engine::Instantiate(*Resources::Load<Template>("resources/Bad/BadFields"));
    auto* door = obj->GetComponent<TestDoor>();
    EXPECT_EQ(door->count, 0);
    EXPECT_FLOAT_EQ(door->speed, 4.0f);
    // One bad field does not stop the others, so label is still bound.
    EXPECT_EQ(door->label.Get(), obj->FindChild("Child"));
    EXPECT_TRUE(door->target.IsNull());

    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(Contains(log.warnings[0], "BadFields.json")) << log.warnings[0];
    EXPECT_TRUE(Contains(log.warnings[0], "TestDoor.count")) << log.warnings[0];
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(Contains(log.errors[0], "TestDoor.target")) << log.errors[0];
    EXPECT_TRUE(Contains(log.errors[0], "\"Missing\"")) << log.errors[0];
}

TEST_F(TemplateTest, ReferencesThatCannotBeBound) {
    // Each path fails in its own way. "Plain" exists but has no TestDoor, ".." climbs above the
    // root at once, "Plain/" ends in an empty step, "/Nope" names no node below the root, and
    // "Plain/../.." goes down, back to the root and then above it.
    const char* text = R"({"name": "R", "components": [{"type": "TestDoor", "fields": {
        "peer": "Plain", "target": "..", "self": "Plain/", "root": "/Nope", "label": "Plain/../.."}}],
        "children": [{"name": "Plain"}]})";
    auto tmpl = Template::FromText(text, "Refs", "Refs.json");
    ASSERT_TRUE(tmpl);
    SceneObject* holder = SceneObject::Create("Holder");
    LogCapture log;
    SceneObject* obj = engine::Instantiate(*tmpl, holder);
    auto* door = obj->GetComponent<TestDoor>();
    EXPECT_TRUE(door->peer.IsNull());    // the node has no TestDoor
    EXPECT_TRUE(door->target.IsNull());  // above the template root, even with a parent there
    EXPECT_TRUE(door->self.IsNull());
    EXPECT_TRUE(door->root.IsNull());
    EXPECT_TRUE(door->label.IsNull());
    // Reported in field order: target, self, root, label, peer.
    ASSERT_EQ(log.errors.size(), 5u);
    EXPECT_TRUE(Contains(log.errors[0], "TestDoor.target: cannot bind \"..\": no such node"))
        << log.errors[0];
    // peer comes first in the text but last in the log, so the order follows the component's
    // fields and not the JSON.
    EXPECT_TRUE(Contains(log.errors[4], "TestDoor.peer")) << log.errors[4];
    EXPECT_TRUE(Contains(log.errors[4], "lacks the component")) << log.errors[4];
}

TEST_F(TemplateTest, LayerNamesResolveWhenBuilt) {
    auto tmpl = Template::FromText(R"({"name": "L", "layer": "Cars"})", "Layered", "Layered.json");
    ASSERT_TRUE(tmpl);
    {
        LogCapture log;
        // An unknown layer name logs an error and leaves the object on layer 0; parsing had
        // accepted the name without looking it up.
        EXPECT_EQ(engine::Instantiate(*tmpl)->layer(), 0);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(Contains(log.errors[0], "Cars")) << log.errors[0];
    }
    ASSERT_TRUE(engine::Layers::Register(9, "Cars"));
    // The same parsed template now gives 9, so the lookup is made anew at each build and not
    // stored in the template.
    EXPECT_EQ(engine::Instantiate(*tmpl)->layer(), 9);
}

TEST_F(TemplateTest, ResolveNodePathSteps) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("A", root);
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", root);
    EXPECT_EQ(engine::ResolveNodePath(b, root, "."), b);
    EXPECT_EQ(engine::ResolveNodePath(b, root, ".."), a);
    // From B, the first step up reaches A, the second reaches Root, and the last goes down to C.
    EXPECT_EQ(engine::ResolveNodePath(b, root, "../../C"), c);
    EXPECT_EQ(engine::ResolveNodePath(b, root, "/"), root);
    EXPECT_EQ(engine::ResolveNodePath(b, root, "/A/B"), b);
    EXPECT_EQ(engine::ResolveNodePath(root, root, "A/./B"), b);
    // Two steps up already reach root, so the third would leave the tree and the answer is null.
    EXPECT_EQ(engine::ResolveNodePath(b, root, "../../.."), nullptr);
    // An empty step between slashes makes the whole path fail, unlike ".", which stays on the same
    // node.
    EXPECT_EQ(engine::ResolveNodePath(b, root, "//A"), nullptr);
    EXPECT_EQ(engine::ResolveNodePath(root, root, "A//B"), nullptr);
    EXPECT_EQ(engine::ResolveNodePath(root, root, "Z"), nullptr);
}
