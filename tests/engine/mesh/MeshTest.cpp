// Mesh files: a good file keeps its vertices, faces, colours and outward normals; every kind of broken
// or hostile file loads as nothing with one warning naming the file and the fault; templates name
// meshes by path, and a path that does not load is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

// A unit box's top and front, the top in one colour, the front by its vertices' colours.
constexpr const char* kGood = R"({"colors": ["#FF0000", "#00FF00", "#0000FF"],
  "vertices": [[0, 1, 0], [0, 1, 1], [1, 1, 1], [1, 1, 0], [0, 0, 0], [1, 0, 0]],
  "vertexColors": [1, 1, 1, 1, 2, 2],
  "faces": [[0, 0, 1, 2, 3], [-1, 4, 0, 3, 5]]})";

TEST(MeshTest, AGoodFileKeepsItsFacesColoursAndOutwardNormals) {
    // The capture must exist before the parse, or a warning from it would be missed.
    testsupport::LogCapture log;
    auto mesh = Mesh::FromText(kGood, "Meshes/box", "Meshes/box.mesh.json");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(mesh->path(), "Meshes/box");
    ASSERT_EQ(mesh->vertices().size(), 6u);
    ASSERT_EQ(mesh->faces().size(), 2u);
    // A face with n corners counts as n - 2 triangles, so the two quads make four.
    EXPECT_EQ(mesh->triangleCount(), 4u);
    const Mesh::Face& top = mesh->faces()[0];
    const Mesh::Face& front = mesh->faces()[1];
    EXPECT_EQ(top.cornerCount, 4u);
    EXPECT_NEAR(top.normal.y, 1.0f, 1e-6f);     // right-hand order (0,0)->(0,1)->(1,1)->(1,0) in x, z
    EXPECT_NEAR(front.normal.z, -1.0f, 1e-6f);  // towards the camera of the school
    // This corner is vertex 2, whose own colour is green. Red shows that a face with a colour
    // index of its own ignores the vertex colours.
    EXPECT_EQ(mesh->CornerColor(top, top.firstCorner + 2).r, 1.0f);
    // The index given to CornerColor is a position in the mesh's corner list, not a vertex number.
    // The face's -1 selects the vertex colours: vertex 4 has colour 2, blue, and vertex 0 has
    // colour 1, green.
    EXPECT_EQ(mesh->CornerColor(front, front.firstCorner).b, 1.0f);      // vertex 4
    EXPECT_EQ(mesh->CornerColor(front, front.firstCorner + 1).g, 1.0f);  // vertex 0
}

TEST(MeshTest, BrokenAndHostileFilesLoadAsNothingWithOneWarningNamingTheFault) {
    const std::string tooMany = [] {
        std::string s = R"({"colors": ["#FFFFFF"], "vertices": [)";
        // The loop runs to kMaxVertices inclusive, so the list is exactly one vertex over the
        // limit.
        for (size_t i = 0; i <= Mesh::kMaxVertices; ++i) s += (i ? ",[0,0,0]" : "[0,0,0]");
        return s + R"(], "faces": [[0, 0, 1, 2]]})";
    }();
    const std::string manyCorners = [] {
        std::string s = R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0)";
        // One corner over the limit, all of them vertex 0, so the count is the only thing wrong
        // with the face.
        for (size_t i = 0; i <= Mesh::kMaxCorners; ++i) s += ",0";
        return s + "]]}";
    }();
    // Each row pairs a text with a fragment its warning must contain. In a face the first number
    // is the colour and the rest are corners counted from 0, so [0,0,0,3] fails at corner 2, and
    // [0,0,0] is a face with only two corners. Repeating vertex 0 is allowed, which keeps the
    // otherwise valid rows short. The 1e39 is a valid JSON number but is beyond the range of a
    // float.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"{oops", "malformed JSON"},
        {"[1, 2, 3]", "one JSON object"},
        {R"({"vertices": [[0,0,0]], "faces": [[0,0,0,0]]})", "\"colors\""},
        {R"({"colors": ["red"], "vertices": [[0,0,0]], "faces": [[0,0,0,0]]})", "colour 0"},
        {R"({"colors": ["#FFFFFF"], "faces": [[0,0,0,0]]})", "\"vertices\""},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0]], "faces": [[0,0,0,0]]})", "vertex 0"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,"1"]], "faces": [[0,0,0,0]]})", "vertex 0"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0],[1e39,0,0]], "faces": [[0,0,1,0]]})", "vertex 1"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]]})", "\"faces\""},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0]]})", "face 0"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,0],[1,0,0,0]]})", "face 1: the colour"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[-1,0,0,0]]})", "needs \"vertexColors\""},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,3]]})", "corner 2"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,-1]]})", "corner 2"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,0.5]]})", "corner 2"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "vertexColors": [], "faces": [[0,0,0,0]]})",
         "\"vertexColors\""},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "vertexColors": [4], "faces": [[0,0,0,0]]})",
         "vertex colour 0"},
        // 2^64 - 1 is no index, not -1 wrapped round.
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "vertexColors": [0],
             "faces": [[18446744073709551615,0,0,0]]})",
         "face 0: the colour"},
        {R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,9223372036854775808]]})", "corner 2"},
        {tooMany, "more than 65536 vertices"},
        {manyCorners, "face 0"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of one warning separate from the cases
        // before it.
        testsupport::LogCapture log;
        EXPECT_FALSE(Mesh::FromText(c.text, "Meshes/bad", "Meshes/bad.mesh.json")) << c.fault;
        // Fatal, because the next lines read warnings[0]; a failure here ends the test and leaves
        // the remaining cases unchecked.
        ASSERT_EQ(log.warnings.size(), 1u) << c.fault;
        // The warning must give the file name, the third argument, and not just the mesh path.
        EXPECT_NE(log.warnings[0].find("Meshes/bad.mesh.json"), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find(c.fault), std::string::npos) << log.warnings[0];
    }
}

// Text the fast parse refuses (deep nesting, an integer beyond 64 bits) is read by the DOM under the
// same rules; a repeated key counts with its last value either way.
TEST(MeshTest, TextOnlyTheDomReadsIsCheckedByTheSameRules) {
    // Forty arrays inside one another, balanced, so the text is still valid JSON.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // Position 1 is just after the opening brace, so both additions become leading keys of the
    // good file. The loader has no use for either key and must skip them without a warning.
    const std::string good = std::string(kGood).insert(1, R"("note": )" + deep + R"(, "big": 123456789012345678901234, )");
    testsupport::LogCapture log;
    auto mesh = Mesh::FromText(good, "Meshes/box", "Meshes/box.mesh.json");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(mesh->faces().size(), 2u);
    EXPECT_EQ(mesh->triangleCount(), 4u);

    // The nesting now sits where a colour string belongs, so the DOM route has to find the fault
    // itself.
    const std::string badColour = R"({"colors": [)" + deep + R"(], "vertices": [[0,0,0]], "faces": [[0,0,0,0]]})";
    EXPECT_FALSE(Mesh::FromText(badColour, "Meshes/bad", "Meshes/bad.mesh.json"));
    // The capture is still the one from the top of the test; the good file added nothing to it, so
    // the count is one.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("colour 0 is not"), std::string::npos) << log.warnings[0];

    // The two texts differ only in the deep key, which sends the second to the DOM. If the first
    // "colors" counted, "red" would make the file fail to load.
    for (const char* repeated : {R"({"colors": ["red"], "colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,0]]})",
                                 R"({"colors": ["red"], "colors": ["#FFFFFF"], "vertices": [[0,0,0]], "faces": [[0,0,0,0]],
                                     "deep": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}) {
        auto last = Mesh::FromText(repeated, "Meshes/twice", "Meshes/twice.mesh.json");
        ASSERT_TRUE(last) << repeated;
        EXPECT_EQ(last->colors()[0].r, 1.0f);
    }
}

TEST(MeshTest, AFaceWithoutAreaLoadsWithoutANormal) {
    // The three points lie on one line, so the cross product of the edges is zero and cannot be
    // normalised.
    auto mesh = Mesh::FromText(R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0],[1,0,0],[2,0,0]],
                                  "faces": [[0, 0, 1, 2]]})",
                               "Meshes/line", "Meshes/line.mesh.json");
    ASSERT_TRUE(mesh);
    // The comparison is exact: the normal must be zero, and a NaN from dividing by zero length
    // would fail.
    EXPECT_EQ(mesh->faces()[0].normal, glm::vec3(0.0f));
}

class MeshAssetTest : public ::testing::Test {
protected:
    // Runs after the members are built. The templates below name "MeshRenderer" as text, so the
    // component types have to be registered before one is instantiated.
    MeshAssetTest() { RegisterEngineComponents(); }
    // The body runs before the members are destroyed, so assets are dropped while the engine and
    // the folder still exist, and nothing cached reaches the next test.
    ~MeshAssetTest() override { Resources::UnloadAll(); }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(folder.str()) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a test loads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Must stay declared before the engine, whose options read its path. Destruction runs in
    // reverse, so the engine goes before its folder.
    testsupport::TempFolder folder;
    Engine engine{EngineOptions{.assetsDir = folder.str(), .dataDir = folder.str()}};
};

TEST_F(MeshAssetTest, TemplatesNameMeshesByPathAndAMissingOneIsReported) {
    Write("Meshes/box.mesh.json", kGood);
    Write("Model/Box.json", R"({"name": "Box", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Meshes/box", "sortingOrder": -3, "color": "#808080"}}]})");
    Write("Model/Lost.json", R"({"name": "Lost", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "Meshes/none"}}]})");
    // Assets are named relative to the assets folder and without their ending: this is
    // Meshes/box.mesh.json, and "Model/Box" is Model/Box.json.
    auto mesh = Resources::Load<Mesh>("Meshes/box");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/box"), mesh);  // cached and shared

    SceneObject* box = Instantiate(*Resources::Load<Template>("Model/Box"));
    ASSERT_TRUE(box);
    const MeshRenderer* renderer = box->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // Compares pointers: the template's path must lead to the same cached mesh, not to a second
    // one with equal contents.
    EXPECT_EQ(renderer->mesh(), mesh);
    EXPECT_EQ(renderer->sortingOrder(), -3);
    // 0x80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(renderer->color().r, 0.5f, 0.01f);
    // Cloning a live object must share the mesh as well.
    SceneObject* copy = Instantiate(box);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh(), mesh);

    // Starts only now, so the lines searched below come from the lost template alone.
    testsupport::LogCapture log;
    SceneObject* lost = Instantiate(*Resources::Load<Template>("Model/Lost"));
    ASSERT_TRUE(lost);
    // Either outcome passes: no renderer at all, or a renderer without a mesh.
    EXPECT_FALSE(lost->GetComponent<MeshRenderer>() && lost->GetComponent<MeshRenderer>()->mesh());
    bool reported = false;
    // Looks through every captured line, whatever its level; only the missing path has to appear.
    for (const auto& line : log.lines) reported = reported || line.message.find("Meshes/none") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
