// Meshes in the frame walk through the school's kind of camera (orthographic, tilted 45 degrees about
// x): vertices land where the camera projects them, faces turned away or edge-on are left out, all
// triangles of all meshes go back to front inside their sorting bands, axis-aligned one-colour faces
// go as quads of their own, light shades faces by their facing, an animated model's mesh moves with it,
// mesh renderers no longer stand in as placeholder squares while mesh-less things still do, and sprites
// and figures go among the standing faces by depth: hidden behind a box, over it in front, always over
// the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"

namespace {

using namespace engine;

// Every draw call with its vertices and indices.
class CallRecorder : public Renderer {
public:
    struct Call {
        std::vector<RenderVertex> vertices;
        std::vector<uint32_t> indices;
    };
    void BeginFrame(glm::ivec2, const Color&) override { calls.clear(); }
    void DrawTriangles(std::span<const RenderVertex> v, std::span<const uint32_t> i, const Texture*,
                       const Rect*) override {
        calls.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}

    // Each triangle's first vertex colour, in draw order.
    std::vector<Color> TriangleColors() const {
        std::vector<Color> out;
        for (const Call& c : calls)
            for (size_t k = 0; k + 2 < c.indices.size(); k += 3) out.push_back(c.vertices[c.indices[k]].color);
        return out;
    }
    std::vector<Call> calls;
};

// A square face of one colour, `size` wide, facing -z at depth z (seen by the tilted camera).
std::string FrontSquare(const char* color, float size) {
    const std::string s = std::to_string(size);
    return std::string(R"({"colors": [")") + color + R"("], "vertices": [[0,0,0],[0,)" + s + ",0],[" + s + "," + s +
           ",0],[" + s + R"(,0,0]], "faces": [[0, 0, 1, 2, 3]]})";
}

std::shared_ptr<Mesh> Parse(const std::string& text) { return Mesh::FromText(text, "Meshes/test", "Meshes/test.mesh.json"); }

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

class MeshDrawTest : public ::testing::Test {
protected:
    MeshDrawTest() {
        RegisterEngineComponents();
        Screen::Reset();
        SceneObject* camObj = SceneObject::Create("Camera");
        camObj->transform().SetPosition({0, 20, -20});
        camObj->transform().SetRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
        camera = camObj->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(24.054f);
    }
    ~MeshDrawTest() override { Screen::Reset(); }

    MeshRenderer* Model(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 at, int order = 0) {
        SceneObject* obj = SceneObject::Create(name);
        obj->transform().SetPosition(at);
        auto* r = obj->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        r->SetSortingOrder(order);
        return r;
    }
    void Draw() { frame.DrawFrame(); }

    Engine engine;
    Camera* camera = nullptr;
    CallRecorder recorder;
    FrameRenderer frame{recorder};
};

TEST_F(MeshDrawTest, VerticesLandWhereTheCameraProjectsThem) {
    // A slanted triangle (not a rectangle on the screen) at an odd place, scaled and turned.
    MeshRenderer* r = Model("Tri", Parse(R"({"colors": ["#FFFFFF"], "vertices": [[0,0,0],[0,1,0.3],[1,0.3,-0.2]],
                                             "faces": [[0, 0, 1, 2]]})"),
                            {3, 1, 4});
    r->transform().SetLocalScale({2, 2, 2});
    r->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 20, 0))));
    Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    const glm::mat4 toWorld = r->transform().localToWorldMatrix();
    const auto& drawn = recorder.calls[0].vertices;
    ASSERT_EQ(drawn.size(), 3u);
    const glm::vec3 local[3] = {{0, 0, 0}, {0, 1, 0.3f}, {1, 0.3f, -0.2f}};
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 want = camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local[k], 1.0f)));
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const RenderVertex& v) {
            return glm::distance(v.position, glm::vec2(want)) < 1e-3f;
        });
        EXPECT_TRUE(found) << "corner " << k;
    }
}

TEST_F(MeshDrawTest, OnlyFacesTurnedTowardsTheCameraAreDrawn) {
    // A unit box: top, bottom, and the four sides. The tilted camera sees the top and the -z side; the
    // x sides are edge-on.
    Model("Box", Parse(R"({"colors": ["#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF"],
        "vertices": [[0,0,0],[1,0,0],[1,1,0],[0,1,0],[0,0,1],[1,0,1],[1,1,1],[0,1,1]],
        "faces": [[0, 3,7,6,2], [1, 0,1,5,4], [2, 0,3,2,1], [3, 4,5,6,7], [4, 0,4,7,3], [5, 1,2,6,5]]})"),
          {0, 0, 0});
    Draw();
    const std::vector<Color> drawn = recorder.TriangleColors();
    ASSERT_EQ(drawn.size(), 4u);  // two faces, two triangles each
    int top = 0, front = 0;
    for (const Color& c : drawn) {
        top += c.r > 0.0f && c.g == 0.0f && c.b == 0.0f;
        front += c.r == 0.0f && c.g == 0.0f && c.b > 0.0f;
    }
    EXPECT_EQ(top, 2);
    EXPECT_EQ(front, 2);
}

TEST_F(MeshDrawTest, TrianglesOfAllMeshesGoBackToFrontInsideTheirBands) {
    // Added nearest first: the draw order must not follow the hierarchy.
    Model("Near", Parse(FrontSquare("#FF0000", 1)), {0, 0, -5});
    Model("Far", Parse(FrontSquare("#00FF00", 1)), {0, 0, 5});
    Model("Middle", Parse(FrontSquare("#0000FF", 1)), {0.5f, 0, 0});
    // A ground band below everything, though it is nearest of all.
    Model("Ground", Parse(R"({"colors": ["#FFFFFF"], "vertices": [[-9,0,-9],[-9,0,9],[9,0,9],[9,0,-9]],
                              "faces": [[0, 0, 1, 2, 3]]})"),
          {0, -1, -8}, -10);
    Draw();
    std::vector<char> order;
    for (const Color& c : recorder.TriangleColors()) {
        const char tag = c.r > 0 && c.g > 0 ? 'w' : c.r > 0 ? 'n' : c.g > 0 ? 'f' : 'm';
        if (order.empty() || order.back() != tag) order.push_back(tag);
    }
    EXPECT_EQ(std::string(order.begin(), order.end()), "wfmn");
}

TEST_F(MeshDrawTest, ACrossingPairSortsPerTriangleNotPerMesh) {
    // Two meshes of two triangles each, interleaved in depth: far A, far B, near A, near B.
    const char* twoTriangles = R"({"colors": ["%s"], "vertices": [[0,0,%s],[0,1,%s],[1,0,%s],[0,0,%s],[0,1,%s],[1,0,%s]],
                                   "faces": [[0, 0, 1, 2], [0, 3, 4, 5]]})";
    char a[512], b[512];
    std::snprintf(a, sizeof a, twoTriangles, "#FF0000", "8", "8", "8", "2", "2", "2");
    std::snprintf(b, sizeof b, twoTriangles, "#00FF00", "6", "6", "6", "0", "0", "0");
    Model("A", Parse(a), {0, 0, 0});
    Model("B", Parse(b), {0.2f, 0, 0});
    Draw();
    std::string order;
    for (const Color& c : recorder.TriangleColors()) order += c.r > 0 ? 'A' : 'B';
    EXPECT_EQ(order, "ABAB");
}

TEST_F(MeshDrawTest, AxisAlignedOneColourFacesGoAsQuadsOfTheirOwnAndTheRestInBatches) {
    Model("Square", Parse(FrontSquare("#FF0000", 2)), {0, 0, 0});
    Model("Slanted", Parse(R"({"colors": ["#00FF00"], "vertices": [[0,0,0],[0,1,0],[1,1,0],[1.5,0,0],[3,0,0],[3,1,-0.2],[4,0,0]],
                               "faces": [[0, 0, 1, 2, 3], [0, 4, 5, 6]]})"),
          {5, 0, 3});
    Model("Shaded", Parse(R"({"colors": ["#FF0000", "#0000FF"], "vertices": [[0,0,0],[0,1,0],[1,1,0],[1,0,0]],
                              "vertexColors": [0, 0, 1, 1], "faces": [[-1, 0, 1, 2, 3]]})"),
          {-5, 0, 6});
    Draw();
    size_t quads = 0, batchedTriangles = 0;
    for (const auto& call : recorder.calls) {
        if (call.vertices.size() == 4 && call.indices.size() == 6) {
            ++quads;
            // Lower-left, upper-left, upper-right, lower-right, exactly on the rectangle's edges.
            EXPECT_EQ(call.vertices[0].position.x, call.vertices[1].position.x);
            EXPECT_EQ(call.vertices[1].position.y, call.vertices[2].position.y);
            EXPECT_EQ(call.vertices[2].position.x, call.vertices[3].position.x);
            EXPECT_EQ(call.vertices[3].position.y, call.vertices[0].position.y);
            EXPECT_LT(call.vertices[0].position.x, call.vertices[2].position.x);
            EXPECT_LT(call.vertices[0].position.y, call.vertices[2].position.y);
        } else {
            batchedTriangles += call.indices.size() / 3;
        }
    }
    EXPECT_EQ(quads, 1u);
    EXPECT_EQ(batchedTriangles, 2u + 1u + 2u);  // the trapezoid, the slanted triangle, the two-coloured square
}

TEST_F(MeshDrawTest, LightShadesFacesByTheirFacingAndTheTint) {
    MeshRenderer* r = Model("Box", Parse(R"({"colors": ["#808080"],
        "vertices": [[0,0,0],[1,0,0],[1,1,0],[0,1,0],[0,1,1],[1,1,1]],
        "faces": [[0, 3,4,5,2], [0, 0,3,2,1]]})"),
                            {0, 0, 0});
    r->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    Draw();
    const std::vector<Color> drawn = recorder.TriangleColors();
    ASSERT_EQ(drawn.size(), 4u);
    const float grey = 128.0f / 255.0f;
    const float topShade = MeshDraw::Shade({0, 1, 0}), frontShade = MeshDraw::Shade({0, 0, -1});
    EXPECT_GT(topShade, frontShade);
    int tops = 0, fronts = 0;
    for (const Color& c : drawn) {
        tops += Near(c, {grey * topShade, grey * 0.5f * topShade, grey * topShade, 1});
        fronts += Near(c, {grey * frontShade, grey * 0.5f * frontShade, grey * frontShade, 1});
    }
    EXPECT_EQ(tops, 2);
    EXPECT_EQ(fronts, 2);
}

TEST_F(MeshDrawTest, ThingsOutsideTheViewOrWithoutAMeshDrawNothing) {
    Model("NoMesh", nullptr, {0, 0, 0});
    Model("Behind", Parse(FrontSquare("#FF0000", 1)), {0, 60, -60});     // behind the camera
    Model("Aside", Parse(FrontSquare("#FF0000", 1)), {400, 0, 0});       // off the frame
    MeshRenderer* flat = Model("Flat", Parse(FrontSquare("#FF0000", 1)), {0, 0, 0});
    flat->transform().SetLocalScale({1, 0, 1});  // scaled to nothing
    Draw();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(MeshDrawTest, MeshesDrawUnderOtherSceneThingsAndNoLongerAsPlaceholders) {
    SceneObject* figure = SceneObject::Create("Figure");
    figure->transform().SetPosition({0, 0, -5});
    figure->AddComponent<SkeletonFigure>();
    Model("Square", Parse(FrontSquare("#FF0000", 1)), {0, 0, 5});
    Draw();
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(Near(recorder.calls[0].vertices[0].color,
                     {MeshDraw::Shade({0, 0, -1}), 0, 0, 1}));                           // the mesh
    EXPECT_TRUE(Near(recorder.calls[1].vertices[0].color, FrameRenderer::PlaceholderColor("Figure")));
}

TEST_F(MeshDrawTest, AnAnimatedModelsMeshFollowsItsAnimator) {
    auto controller = AnimatorController::FromText(R"({"name": "Drive", "defaultState": "go", "clips": [
        {"name": "go", "length": 1, "curves": [{"path": "", "property": "localPosition.x",
         "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}}]}]})",
                                                   "Anim/Drive", "Anim/Drive.controller.json");
    ASSERT_TRUE(controller);
    MeshRenderer* car = Model("Car", Parse(FrontSquare("#FF0000", 1)), {0, 0, 0});
    car->sceneObject()->AddComponent<Animator>()->SetController(controller);
    engine.Step(0.0f);
    Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    const float startX = recorder.calls[0].vertices[0].position.x;
    for (int i = 0; i < 15; ++i) engine.Step(1.0f / 30);
    Draw();
    ASSERT_EQ(recorder.calls.size(), 1u);
    const float movedX = recorder.calls[0].vertices[0].position.x;
    const float pixelsPerUnit = static_cast<float>(camera->pixelSize().y) / (2.0f * camera->orthographicSize());
    EXPECT_NEAR(movedX - startX, car->transform().position().x * pixelsPerUnit, 0.01f);
    EXPECT_GT(car->transform().position().x, 4.0f);
}

// The window and the screenshot both draw through the software renderer; its rectangle fill must give the
// pixels its triangle fill gives, for a whole scene of meshes.
TEST_F(MeshDrawTest, RectangleFillAndTriangleFillDrawTheSamePixels) {
    Model("Square", Parse(FrontSquare("#FF8000", 3)), {-2, 0, 0});
    Model("Tri", Parse(R"({"colors": ["#0080FF"], "vertices": [[0,0,0],[0,2,-1],[2,1,-2]], "faces": [[0, 0, 1, 2]]})"),
          {-1, 0, -1});
    Model("Ground", Parse(R"({"colors": ["#40C040"], "vertices": [[-5,0,-5],[-5,0,5],[5,0,5],[5,0,-5]],
                              "faces": [[0, 0, 1, 2, 3]]})"),
          {0, 0, 0}, -5);
    camera->SetOrthographicSize(4.0f);
    std::string why;
    auto blits = SoftRenderer::Create({120, 200}, why);
    ASSERT_TRUE(blits) << why;
    auto fills = SoftRenderer::Create({120, 200}, why);
    ASSERT_TRUE(fills) << why;
    fills->SetRectBlits(false);
    Camera::SetScreenSize({120, 200});
    Screen::SetSize(120, 200);
    FrameRenderer a(*blits), b(*fills);
    a.DrawFrame();
    b.DrawFrame();
    Camera::SetScreenSize({750, 1334});
    int differing = 0, coloured = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Color p = blits->PixelAt(x, y), q = fills->PixelAt(x, y);
            differing += !(p.r == q.r && p.g == q.g && p.b == q.b);
            coloured += p.r > 0.6f && p.g > 0.2f && p.g < 0.5f && p.b < 0.1f;  // the orange square, shaded
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 100);
}

// A box 2 wide, 2 high and 2 deep standing on the ground at the origin: its front (z = 0) and its top.
const char* kBox = R"({"colors": ["#FF0000"], "vertices": [[-1,0,0],[-1,2,0],[1,2,0],[1,0,0],[-1,2,2],[1,2,2]],
                       "faces": [[0, 0, 1, 2, 3], [0, 1, 4, 5, 2]]})";
// A ground tile 40 wide around the origin, its centre far in front of everything.
const char* kGround = R"({"colors": ["#FFFFFF"], "vertices": [[-20,0,-20],[-20,0,4],[20,0,4],[20,0,-20]],
                          "faces": [[0, 0, 1, 2, 3]]})";

// A one-colour standing sprite, 1 wide and 2 high, its pivot at its feet; lying flat when `flat`.
SpriteRenderer* Standee(const char* name, glm::vec3 feet, const Color& color, bool flat = false) {
    auto texture = std::make_shared<Texture>("Textures/white", 2, 2, std::vector<uint8_t>(16, 255));
    auto sprite = std::make_shared<Sprite>(std::string("Textures/") + name, texture, Rect{0, 0, 2, 2},
                                           glm::vec2(0.5f, 0.0f));
    SceneObject* obj = SceneObject::Create(name);
    obj->transform().SetPosition(feet);
    obj->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    if (flat) obj->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    auto* r = obj->AddComponent<SpriteRenderer>();
    r->SetPixelsPerUnit(2.0f);
    r->SetSprite(sprite);
    r->SetColor(color);
    r->SetSortingLayerName("Scene");  // a band above the meshes': depth, not the band, places it among them
    return r;
}

TEST_F(MeshDrawTest, SpritesGoAmongStandingFacesByDepthAndOverTheGround) {
    struct Case {
        const char* what;
        glm::vec3 feet;
        bool flat;
        const char* order;  // g ground, b box, s sprite
    };
    const Case cases[] = {
        {"behind the box", {0, 0, 4}, false, "gsb"},
        {"on the box's far edge", {0, 0, 2.01f}, false, "gsb"},
        {"in front of the box", {0, 0, -1}, false, "gbs"},
        {"just in front of its foot", {0, 0, -0.05f}, false, "gbs"},
        {"lying flat behind the box", {0, 0.01f, 3}, true, "gsb"},
        {"lying flat in front of it", {0, 0.01f, -1}, true, "gbs"},
    };
    const Color sprite{0, 0, 1, 1};
    Model("Ground", Parse(kGround), {0, 0, 0}, -10);
    Model("Box", Parse(kBox), {0, 0, 0});
    for (const Case& c : cases) {
        SpriteRenderer* r = Standee("standee", c.feet, sprite, c.flat);
        Draw();
        std::string order;
        for (const Color& color : recorder.TriangleColors()) {
            const char tag = color.b > 0.5f && color.r == 0 ? 's' : color.g > 0 ? 'g' : 'b';
            if (order.empty() || order.back() != tag) order.push_back(tag);
        }
        EXPECT_EQ(order, c.order) << c.what;
        Object::DestroyImmediate(r->sceneObject());
    }
}

// The same, in pixels through the software renderer: a standee behind the box is hidden where the box
// covers it, one in front shows over the box, one out on the ground shows.
TEST_F(MeshDrawTest, AStandeeBehindABoxIsHiddenAndInFrontIsShown) {
    Model("Ground", Parse(kGround), {0, 0, 0}, -10);
    Model("Box", Parse(kBox), {0, 0, 0});
    camera->SetOrthographicSize(4.0f);
    std::string why;
    auto soft = SoftRenderer::Create({160, 160}, why);
    ASSERT_TRUE(soft) << why;
    Camera::SetScreenSize({160, 160});
    Screen::SetSize(160, 160);
    FrameRenderer frame(*soft);
    struct Case {
        const char* what;
        glm::vec3 feet;
        bool seen;
    };
    const Case cases[] = {
        {"behind", {0, 0, 2.5f}, false},
        {"in front", {0, 0, -0.5f}, true},
        {"aside on the ground", {3, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = Standee("standee", c.feet, {0, 0, 1, 1});
        frame.DrawFrame();
        // The standee's middle, one unit above its feet.
        const glm::vec3 at = camera->WorldToScreenPoint(c.feet + glm::vec3(0, 1, 0));
        const Color p = soft->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        const bool blue = p.b > 0.9f && p.r < 0.1f && p.g < 0.1f;
        EXPECT_EQ(blue, c.seen) << c.what << ": " << p.r << " " << p.g << " " << p.b;
        Object::DestroyImmediate(r->sceneObject());
    }
    Camera::SetScreenSize({750, 1334});
}

}  // namespace
