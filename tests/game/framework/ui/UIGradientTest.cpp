// Gradients on an image's mesh: the start colour at the low edge and the end colour at the high edge
// replacing the image's own colour, the horizontal and vertical mirrors (squeezed quad, two mirrored
// vertices, two triangles, about the rectangle's centre), a flat mesh that must not divide by zero,
// an inactive gradient, and the mirrored native size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/UIGradient.h"

using engine::Color;
using engine::SceneObject;

namespace {

// Adds a vertex in the middle of the rectangle, so a gradient has something to blend halfway.
class MiddleVertex : public engine::BaseMeshEffect {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override {
        // The local origin is the middle of the rectangle only while the pivot is centred. No
        // triangle uses the vertex, so it is there to be coloured and not drawn.
        mesh.AddVert({0, 0, 0}, Color::White(), {0.5f, 0.5f});
    }
};

// Sets up one image with a gradient on it. With a centred pivot its 100 by 40 rectangle spans x
// from -50 to 50 and y from -20 to 20, the numbers the tests expect.
class UIGradientTest : public ::testing::Test {
protected:
    UIGradientTest() {
        SceneObject* obj = SceneObject::Create("Banner", nullptr, true);
        obj->rectTransform()->SetSizeDelta({100, 40});
        image_ = obj->AddComponent<engine::Image>();
        // Differs from the gradient's white and black, so a vertex that kept the image's own
        // colour is noticed.
        image_->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        gradient_ = obj->AddComponent<UIGradient>();
    }
    const engine::VertexHelper& Mesh() {
        // The tests write the gradient's fields directly, so the image has to be told to build its
        // mesh again before it is read.
        image_->SetVerticesDirty();
        return image_->mesh();
    }
    static glm::vec2 At(const engine::VertexHelper& m, int i) { return glm::vec2(m.vertex(i).position); }

    engine::Engine engine_;
    engine::Image* image_ = nullptr;
    UIGradient* gradient_ = nullptr;
};

TEST_F(UIGradientTest, AHorizontalGradientColoursTheLeftEdgeStartAndTheRightEdgeEndWhateverTheImageColour) {
    gradient_->Horizontal = true;
    const engine::VertexHelper& m = Mesh();
    ASSERT_EQ(m.currentVertCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // The test sets no colours, so this also pins the defaults: white at the start and black
        // at the end.
        EXPECT_EQ(m.vertex(i).color, At(m, i).x < 0 ? Color::White() : Color::Black()) << i;
    }
    // The extent the gradient measured on the mesh, which is what positions are blended against.
    EXPECT_EQ(gradient_->bottomX(), -50.0f);
    EXPECT_EQ(gradient_->topX(), 50.0f);
}

TEST_F(UIGradientTest, AVerticalGradientBlendsPerEightBitChannelAlongY) {
    SceneObject* obj = SceneObject::Create("Tall", nullptr, true);
    obj->rectTransform()->SetSizeDelta({100, 40});
    auto* image = obj->AddComponent<engine::Image>();
    obj->AddComponent<MiddleVertex>();  // runs before the gradient
    auto* gradient = obj->AddComponent<UIGradient>();
    gradient->StartColor = {0, 0, 0, 1};
    gradient->EndColor = {1, 1, 1, 1};
    const engine::VertexHelper& m = image->mesh();
    ASSERT_EQ(m.currentVertCount(), 5);
    EXPECT_EQ(m.vertex(0).color, (Color{0, 0, 0, 1}));      // bottom
    EXPECT_EQ(m.vertex(1).color, (Color{1, 1, 1, 1}));      // top
    // Half of 255 is 127.5, and dropping the fraction gives 127, so the result is about 0.498 and
    // not 0.5.
    EXPECT_FLOAT_EQ(m.vertex(4).color.r, 127.0f / 255.0f);  // halfway, truncated to a byte
    // Holds the blend of the last vertex handled, the middle one: (0 - -20) / 40 = 0.5.
    EXPECT_FLOAT_EQ(gradient->colorLerpT(), 0.5f);
}

TEST_F(UIGradientTest, AHorizontalMirrorSqueezesTheQuadIntoTheLeftHalfAndMirrorsItIntoTheRight) {
    gradient_->Horizontal = true;
    gradient_->MirrorEffect = true;
    const engine::VertexHelper& m = Mesh();
    ASSERT_EQ(m.currentVertCount(), 6);
    // Vertices 0 to 3 are the old quad with its right edge moved from x = 50 to 0. Vertices 4 and
    // 5 are 0 and 1 mirrored about x = 0.
    const std::vector<glm::vec2> want{{-50, -20}, {-50, 20}, {0, 20}, {0, -20}, {50, -20}, {50, 20}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(m, i), want[static_cast<size_t>(i)]) << i;
    const std::vector<uint32_t> tail(m.indices().end() - 6, m.indices().end());
    // The two added triangles join the fold, vertices 2 and 3, to the new outer edge, 4 and 5.
    EXPECT_EQ(tail, (std::vector<uint32_t>{2, 4, 3, 2, 5, 4}));
    // The start colour lies on both outer edges and the end colour on the fold, so the right half
    // repeats the left in reverse.
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(m.vertex(i).color, Color::White()) << i;
    for (int i : {2, 3}) EXPECT_EQ(m.vertex(i).color, Color::Black()) << i;
}

TEST_F(UIGradientTest, AVerticalMirrorOfABottomPivotedImageMirrorsAboutTheRectangleCentre) {
    // Moves the centre away from the local origin: mirroring about the origin would send y = 0 to
    // 0, while mirroring about the centre gives 2 * 20 - 0 = 40.
    image_->rectTransform()->SetPivot({0.5f, 0.0f});  // the rectangle spans y from 0 to 40
    gradient_->Horizontal = false;
    gradient_->MirrorEffect = true;
    const engine::VertexHelper& m = Mesh();
    ASSERT_EQ(m.currentVertCount(), 6);
    EXPECT_EQ(At(m, 1), glm::vec2(-50, 20));  // squeezed into the bottom half
    EXPECT_EQ(At(m, 4), glm::vec2(-50, 40));  // vertex 0 mirrored about y = 20, not about the pivot
    EXPECT_EQ(At(m, 5), glm::vec2(50, 40));   // vertex 3 mirrored
    const std::vector<uint32_t> tail(m.indices().end() - 6, m.indices().end());
    // Here the fold is the top edge of the squeezed quad, vertices 1 and 2, so the added triangles
    // start from other corners than in the horizontal case.
    EXPECT_EQ(tail, (std::vector<uint32_t>{2, 1, 4, 2, 4, 5}));
    EXPECT_EQ(m.vertex(4).color, Color::White());
    EXPECT_EQ(m.vertex(2).color, Color::Black());
}

TEST_F(UIGradientTest, AFlatMeshTakesTheStartColourInsteadOfDividingByZero) {
    image_->rectTransform()->SetSizeDelta({0, 40});  // every vertex at x = 0
    gradient_->Horizontal = true;
    // Red is not the default start colour, so the check below shows that the field is used.
    gradient_->StartColor = {1, 0, 0, 1};
    const engine::VertexHelper& m = Mesh();
    ASSERT_EQ(m.currentVertCount(), 4);
    for (const engine::UIVertex& v : m.vertices()) EXPECT_EQ(v.color, gradient_->StartColor);
    EXPECT_EQ(gradient_->colorLerpT(), 0.0f);
}

TEST_F(UIGradientTest, AnInactiveGradientLeavesTheImagesColour) {
    gradient_->SetEnabled(false);
    const engine::VertexHelper& m = Mesh();
    for (const engine::UIVertex& v : m.vertices()) EXPECT_EQ(v.color, image_->color());
}

// Has no shared banner, because these tests build their own objects with different sprites and
// anchors.
class UIGradientNativeSizeTest : public ::testing::Test {
protected:
    engine::Engine engine_;
};

TEST_F(UIGradientNativeSizeTest, AMirroredGradientDoublesTheSpriteAlongItsAxisAndWithoutMirrorSetsNoSize) {
    struct Case {
        bool mirror;
        bool horizontal;
        glm::vec2 size;
    };
    // The sprite is 60 by 40, so a horizontal mirror asks for 120 by 40 and a vertical one for 60
    // by 80. Without the mirror the size stays at the 7 by 7 set beforehand.
    for (const Case& c :
         {Case{true, true, {120, 40}}, Case{true, false, {60, 80}}, Case{false, true, {7, 7}}}) {
        SceneObject* obj = SceneObject::Create("Mirrored", nullptr, true);
        obj->rectTransform()->SetAnchorMin({0.2f, 0.3f});
        obj->rectTransform()->SetAnchorMax({0.8f, 0.9f});
        obj->rectTransform()->SetSizeDelta({7, 7});
        auto* image = obj->AddComponent<engine::Image>();
        auto texture = std::make_shared<engine::Texture>("Atlas/Sheet", 64, 64);
        image->SetSprite(
            std::make_shared<engine::Sprite>("Atlas/Sheet/half", texture, engine::Rect{0, 0, 60, 40}));
        auto* gradient = obj->AddComponent<UIGradient>();
        gradient->MirrorEffect = c.mirror;
        gradient->Horizontal = c.horizontal;
        gradient->SetNativeSize();
        EXPECT_EQ(obj->rectTransform()->sizeDelta(), c.size) << c.mirror << c.horizontal;
        // The upper anchor is pulled onto the lower one in all three cases, even where no size is
        // set. With the anchors apart, sizeDelta would be added to the stretched size and would
        // not be the size itself.
        EXPECT_EQ(obj->rectTransform()->anchorMax(), glm::vec2(0.2f, 0.3f));
    }
}

TEST_F(UIGradientNativeSizeTest, WithoutImageOrSpriteNothingChanges) {
    SceneObject* obj = SceneObject::Create("Plain", nullptr, true);
    // In the test above SetNativeSize moves anchorMax onto anchorMin, so an untouched anchorMax
    // shows that it gave up before that step.
    obj->rectTransform()->SetAnchorMax({1, 1});
    obj->AddComponent<engine::Image>();
    auto* gradient = obj->AddComponent<UIGradient>();
    gradient->MirrorEffect = true;
    gradient->SetNativeSize();
    EXPECT_EQ(obj->rectTransform()->anchorMax(), glm::vec2(1, 1));
}

}  // namespace
