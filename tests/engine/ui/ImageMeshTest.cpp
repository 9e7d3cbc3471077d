// Image meshes: fills cover the right share of the picture, nine slices keep the sprite's border, native
// size, aspect, and the mesh hook.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Builds image elements, changes their settings and measures the mesh they produce. Area adds up
// triangle areas in x and y, and Covers asks whether some triangle contains a point; together they
// check how much of a picture is drawn and which part. Area takes absolute values, so winding does
// not matter, but overlapping triangles count twice. Other tests read vertices and indices
// directly, which ties them to the order in which quads and corners are written.
float Area(const VertexHelper& mesh) {
    float area = 0.0f;
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 a = mesh.vertex(static_cast<int>(idx[i])).position;
        const glm::vec3 b = mesh.vertex(static_cast<int>(idx[i + 1])).position;
        const glm::vec3 c = mesh.vertex(static_cast<int>(idx[i + 2])).position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether the mesh covers the point (x, y), by its triangles.
bool Covers(const VertexHelper& mesh, float x, float y) {
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a(mesh.vertex(static_cast<int>(idx[i])).position);
        const glm::vec2 b(mesh.vertex(static_cast<int>(idx[i + 1])).position);
        const glm::vec2 c(mesh.vertex(static_cast<int>(idx[i + 2])).position);
        // Twice the signed area of the triangle p, q, r; its sign tells on which side of the line
        // from p to q the point r lies.
        auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y); };
        const float d1 = side(a, b, {x, y}), d2 = side(b, c, {x, y}), d3 = side(c, a, {x, y});
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // A point is outside when it lies on different sides of different edges. Accepting both
        // signs makes this work for either winding, and a zero counts as neither, so a point on an
        // edge is covered.
        if (!(neg && pos)) return true;
    }
    return false;
}

class ImageMeshTest : public testui::UiScene {
protected:
    // The default picture is centred on the origin, so its local points run from -100 to 100 in x
    // and from -50 to 50 in y.
    Image* Picture(glm::vec2 size = {200, 100}) { return Box("picture", nullptr, {0, 0}, size)->GetComponent<Image>(); }
};

TEST_F(ImageMeshTest, FillsCoverTheirShareFromTheirOrigin) {
    struct FillCase {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;                // of the 200 x 100 area
        glm::vec2 inside, outside;  // points in local space
    };
    // Two worked rows: Horizontal from the left at 0.25 fills x -100 to -50, so (-90, 0) is in and
    // (0, 0) is out. Radial360 from the bottom, counter-clockwise at 0.75, sweeps through the
    // right and the top and leaves the lower left quarter empty, hence (-50, -25) is out. The full
    // fill takes its outside point beyond the picture.
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, true, 0.25f, 0.25f, {-90, 0}, {0, 0}},
        {Image::FillMethod::Horizontal, Image::Right, true, 0.25f, 0.25f, {90, 0}, {0, 0}},
        {Image::FillMethod::Vertical, Image::Top, true, 0.5f, 0.5f, {0, 40}, {0, -40}},
        {Image::FillMethod::Radial90, Image::BottomLeft, false, 0.5f, 0.5f, {90, -45}, {-90, 45}},
        {Image::FillMethod::Radial90, Image::BottomLeft, true, 0.5f, 0.5f, {-90, 45}, {90, -45}},
        {Image::FillMethod::Radial180, Image::Origin180Bottom, true, 0.5f, 0.5f, {-50, 0}, {50, 0}},
        {Image::FillMethod::Radial360, Image::Origin360Top, true, 0.25f, 0.25f, {50, 25}, {-50, 25}},
        {Image::FillMethod::Radial360, Image::Origin360Bottom, false, 0.75f, 0.75f, {50, -25}, {-50, -25}},
        {Image::FillMethod::Radial360, Image::Origin360Bottom, false, 1.0f, 1.0f, {-50, -25}, {500, 0}},
        {Image::FillMethod::Radial360, Image::Origin360Bottom, false, 0.0f, 0.0f, {500, 0}, {0, 0}},
    };
    Image* image = Picture();
    image->SetType(Image::Type::Filled);
    // One image serves all cases, so each sets all four fill properties before reading the mesh.
    for (const FillCase& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const VertexHelper& mesh = image->mesh();
        const int method = static_cast<int>(c.method);
        EXPECT_NEAR(Area(mesh), 200.0f * 100.0f * c.share, 1.0f) << method << " origin " << c.origin;
        // An empty fill has no inside point to test; its row carries a placeholder there.
        if (c.amount > 0.0f) {
            EXPECT_TRUE(Covers(mesh, c.inside.x, c.inside.y)) << method << " origin " << c.origin;
        }
        EXPECT_FALSE(Covers(mesh, c.outside.x, c.outside.y)) << method << " origin " << c.origin;
    }
    // An amount above 1 is clamped when set.
    image->SetFillAmount(2.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageMeshTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    auto texture = std::make_shared<Texture>("Textures/Icons", 256, 128);
    auto sprite = std::make_shared<Sprite>("Textures/Icons/car", texture, Rect{0, 0, 64, 32});
    Image* image = Picture({100, 100});
    RectTransform* rt = image->rectTransform();
    // Stretched anchors make the size depend on the parent. SetNativeSize has to bring them
    // together for the rectangle to be exactly the sprite's 64 x 32.
    rt->SetAnchorMin({0.2f, 0.2f});
    rt->SetAnchorMax({0.8f, 0.8f});
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    EXPECT_EQ(rt->rect().size(), glm::vec2(64, 32));
    // Vertex 2 is the upper right corner: 64 / 256 and 32 / 128 are both 0.25.
    EXPECT_EQ(image->mesh().vertex(2).uv, glm::vec2(0.25f, 0.25f));

    rt->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    // The 2:1 sprite fits the 100 x 100 rectangle as 100 x 50, covering y -25 to 25, so (0, 40)
    // stays empty.
    EXPECT_NEAR(Area(image->mesh()), 100.0f * 50.0f, 0.01f);
    EXPECT_FALSE(Covers(image->mesh(), 0, 40));

    auto* raw = Box("raw", nullptr, {0, 0}, {10, 10}, false)->AddComponent<RawImage>();
    raw->SetTexture(texture);
    raw->SetUvRect({0, 0, 0.5f, 0.5f});
    raw->SetNativeSize();
    // The native size counts just the part of the texture that is shown: half of 256 x 128 in both
    // directions.
    EXPECT_EQ(raw->rectTransform()->rect().size(), glm::vec2(128, 64));
}

// The sprite's border: corners keep their pixels and texels, edges stretch along one axis, the middle
// along both; a rectangle narrower than the border shrinks it in proportion.
TEST_F(ImageMeshTest, ASlicedImageKeepsTheSpriteBorderUnstretched) {
    auto texture = std::make_shared<Texture>("Atlas/Frames", 256, 128);
    const glm::vec4 border(10, 8, 12, 6);  // left, bottom, right, top
    auto frame = std::make_shared<Sprite>("Atlas/Frames/panel", texture, Rect{32, 16, 64, 32}, glm::vec2(0.5f), border);
    Image* image = Picture({200, 100});
    image->SetSprite(frame);
    image->SetType(Image::Type::Sliced);
    EXPECT_EQ(image->spriteBorder(), border);
    const VertexHelper& mesh = image->mesh();
    // Nine separate quads of four vertices; neighbouring cells do not share theirs.
    ASSERT_EQ(mesh.vertices().size(), 9u * 4u);
    const auto cell = [&](int column, int row) {  // lower-left and upper-right vertex of one of the nine
        // Quads are written column by column from the left, each column from the bottom up, so
        // cell (2, 2) is quad 8.
        const int quad = column * 3 + row;
        return std::pair{mesh.vertex(quad * 4), mesh.vertex(quad * 4 + 2)};
    };
    const auto [low, lowUp] = cell(0, 0);
    EXPECT_EQ(glm::vec2(low.position), glm::vec2(-100, -50));
    // The left border is 10 wide and the bottom one 8 high, in the rectangle as in the texture:
    // texels 32 to 42 across and 16 to 24 up.
    EXPECT_EQ(glm::vec2(lowUp.position), glm::vec2(-90, -42));
    EXPECT_EQ(low.uv, glm::vec2(32.0f / 256, 16.0f / 128));
    EXPECT_EQ(lowUp.uv, glm::vec2(42.0f / 256, 24.0f / 128));
    const auto [topRight, topRightUp] = cell(2, 2);
    // The right border of 12 and the top one of 6 are taken off (100, 50). In the texture the same
    // corner starts at 32 + 64 - 12 = 84 and 16 + 32 - 6 = 42.
    EXPECT_EQ(glm::vec2(topRight.position), glm::vec2(88, 44));
    EXPECT_EQ(glm::vec2(topRightUp.position), glm::vec2(100, 50));
    EXPECT_EQ(topRight.uv, glm::vec2(84.0f / 256, 42.0f / 128));
    const auto [middle, middleUp] = cell(1, 1);
    EXPECT_EQ(glm::vec2(middle.position), glm::vec2(-90, -42));
    EXPECT_EQ(glm::vec2(middleUp.position), glm::vec2(88, 44));
    // The full area shows that the nine cells meet without gaps or overlaps.
    EXPECT_NEAR(Area(mesh), 200.0f * 100.0f, 0.01f);

    image->rectTransform()->SetSizeDelta({11, 100});  // half the 22 px of left and right border
    const VertexHelper& narrow = image->mesh();
    // Both side borders shrink by 11 / 22, so the left one goes from 10 to 5 and the right one
    // from 12 to 6, which leaves the middle column no width.
    EXPECT_NEAR(narrow.vertex(2).position.x - narrow.vertex(0).position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(Area(narrow), 11.0f * 100.0f, 0.01f);

    image->SetType(Image::Type::Simple);
    EXPECT_EQ(image->mesh().vertices().size(), 4u);
    // Without a sprite there is no border to report, so it reads as zero.
    image->SetSprite(nullptr);
    EXPECT_EQ(image->spriteBorder(), glm::vec4(0.0f));
}

// A modifier that turns every vertex blue, counting its runs.
class Tint : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& mesh) override {
        ++runs;
        for (UIVertex& v : mesh.vertices()) v.color = {0, 0, 1, 1};
    }
    // Lets a test tell a rebuilt mesh from a cached one.
    int runs = 0;
};

TEST_F(ImageMeshTest, ModifiersEditTheMeshOnlyWhenItIsRebuilt) {
    Image* image = Picture();
    auto* tint = image->sceneObject()->AddComponent<Tint>();
    EXPECT_EQ(image->mesh().vertex(0).color, (Color{0, 0, 1, 1}));
    // Nothing has changed since the first read, so the cached mesh is returned and the modifier
    // does not run again.
    image->mesh();
    EXPECT_EQ(tint->runs, 1);
    image->rectTransform()->SetSizeDelta({300, 100});
    EXPECT_NEAR(Area(image->mesh()), 300.0f * 100.0f, 0.01f) << "a new size rebuilds";
    EXPECT_EQ(tint->runs, 2);
    // Disabling the modifier makes the mesh rebuild without it: the colour is white again and the
    // run count stays at 2.
    tint->SetEnabled(false);
    EXPECT_EQ(image->mesh().vertex(0).color, Color::White());
    EXPECT_EQ(tint->runs, 2);
}

TEST_F(ImageMeshTest, ShadowAndOutlineDrawCopiesBeneath) {
    Image* image = Picture();
    image->SetColor({1, 1, 1, 0.5f});
    auto* outline = image->sceneObject()->AddComponent<Outline>();
    outline->effectDistance = {2, 3};
    const VertexHelper& mesh = image->mesh();
    // Four copies and the original make five quads, each with 4 vertices and 6 indices. The
    // original keeps vertices 0 to 3.
    EXPECT_EQ(mesh.currentVertCount(), 4 * 5);
    ASSERT_EQ(mesh.currentIndexCount(), 6 * 5);
    // The original quad's triangles come last, so it draws on top.
    for (int i = 24; i < 30; ++i) EXPECT_LT(mesh.indices()[static_cast<size_t>(i)], 4u);
    // The first index belongs to a copy, because copies are drawn before the original.
    const UIVertex& copy = mesh.vertex(static_cast<int>(mesh.indices()[0]));
    EXPECT_FLOAT_EQ(copy.color.a, 0.25f) << "effect alpha times the graphic's";
    EXPECT_EQ(copy.color.r, 0.0f);

    // Switched off first, as the counts below expect one effect: the original quad and a single
    // copy.
    outline->SetEnabled(false);
    auto* shadow = image->sceneObject()->AddComponent<Shadow>();
    shadow->effectDistance = {4, -4};
    const VertexHelper& shadowed = image->mesh();
    ASSERT_EQ(shadowed.currentVertCount(), 8);
    // Vertex 4 is the first of the copy and matches vertex 0 of the original, so their difference
    // is the shadow's offset.
    EXPECT_EQ(shadowed.vertex(4).position - shadowed.vertex(0).position, glm::vec3(4, -4, 0));
}

TEST_F(ImageMeshTest, TemplatesSetTheFieldsByTheirNames) {
    SceneObject* o = Box("fromTemplate", nullptr, {0, 0}, {100, 100}, false);
    // Components are found by name, added to an object and then filled from JSON, with no use of
    // the concrete class until the results are checked.
    const ComponentType* imageType = ComponentRegistry::Find("Image");
    const ComponentType* textType = ComponentRegistry::Find("Text");
    ASSERT_NE(imageType, nullptr);
    ASSERT_NE(textType, nullptr);
    Component* image = imageType->add(*o);
    ReadContext ctx;
    const Json imageFields = Json::parse(R"({"color": "#FF000080", "raycastTarget": false, "type": 3,
                                             "fillMethod": 0, "fillAmount": 0.5})");
    EXPECT_TRUE(imageType->read(*image, imageFields, ctx));
    auto* img = static_cast<Image*>(image);
    // The last two hex digits, 80, are the alpha: 128 of 255.
    EXPECT_NEAR(img->color().a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(img->raycastTarget());
    EXPECT_EQ(img->type(), Image::Type::Filled);
    // Half of the 100 x 100 box, which shows that type, method and amount all reached the mesh.
    EXPECT_NEAR(Area(img->mesh()), 5000.0f, 0.5f);

    SceneObject* label = Box("label", nullptr, {0, 0}, {100, 100}, false);
    Component* text = textType->add(*label);
    const Json textFields = Json::parse(R"({"text": "你好", "fontSize": 30, "alignment": 4, "color": [0, 1, 0]})");
    EXPECT_TRUE(textType->read(*text, textFields, ctx));
    auto* t = static_cast<Text*>(text);
    EXPECT_EQ(t->text(), "你好");
    EXPECT_EQ(t->fontSize(), 30);
    EXPECT_EQ(t->alignment(), TextAnchor::MiddleCenter);
    // The colour array has three numbers, so alpha falls back to 1.
    EXPECT_EQ(t->color(), (Color{0, 1, 0, 1}));
    // Both reads share this context, so the check covers the image and the text.
    EXPECT_TRUE(ctx.issues().empty());
}

}  // namespace
}  // namespace engine
