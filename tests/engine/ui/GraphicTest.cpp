// The interface element base: defaults and its rectangle.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Checks the colour and hit-testing defaults of a new Image, and that an element reports the
// rectangle of the object it sits on.
TEST(GraphicTest, StartsWhiteAndHittableAndFindsItsRectangle) {
    Engine engine;
    SceneObject* panel = SceneObject::Create("Panel", nullptr, true);
    auto* image = panel->AddComponent<Image>();
    EXPECT_EQ(image->color(), Color::White());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_EQ(image->rectTransform(), panel->rectTransform());

    SceneObject* plain = SceneObject::Create("Plain");
    // This object was created without the flag given to the panel, so the element has no rectangle
    // to return and gives null.
    EXPECT_EQ(plain->AddComponent<Text>()->rectTransform(), nullptr);
}

}  // namespace
}  // namespace engine
