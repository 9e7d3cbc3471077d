// Layer names: the built-in table and run-time registration.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"

using engine::Layers;

// Looks names and numbers up in both directions in the static layer table, then adds and removes a
// name at run time. A failed lookup gives -1 for a name and an empty string for a number.
TEST(Layers, BuiltInNames) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    // Slot 3 is in range but unnamed; -1 and 32 lie just outside the range 0 to 31.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::NameToLayer("ui"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
}

TEST(Layers, RegisterNamesFreeSlotsOnly) {
    EXPECT_TRUE(Layers::Register(8, "Cars"));
    EXPECT_TRUE(Layers::Register(8, "Cars"));  // the same again is fine
    EXPECT_EQ(Layers::NameToLayer("Cars"), 8);
    EXPECT_EQ(Layers::LayerToName(8), "Cars");

    EXPECT_FALSE(Layers::Register(5, "Menus"));   // built-in
    EXPECT_FALSE(Layers::Register(8, "Trucks"));  // taken
    EXPECT_FALSE(Layers::Register(9, "Cars"));    // name in use
    EXPECT_FALSE(Layers::Register(9, "UI"));
    EXPECT_FALSE(Layers::Register(32, "Far"));
    EXPECT_FALSE(Layers::Register(-1, "Neg"));
    EXPECT_FALSE(Layers::Register(10, ""));
    // The refused calls for slot 9 must leave it unnamed.
    EXPECT_EQ(Layers::LayerToName(9), "");

    // Frees slot 8, so another name can take it below; the same call on built-in slot 5 changes
    // nothing.
    Layers::Unregister(8);
    Layers::Unregister(5);
    EXPECT_EQ(Layers::NameToLayer("Cars"), -1);
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_TRUE(Layers::Register(8, "Trucks"));
}
