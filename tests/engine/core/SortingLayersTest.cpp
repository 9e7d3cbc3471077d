// Sorting layers: registration order is draw order, ids are stable, unknown names draw as "Default".
#include <gtest/gtest.h>

#include "engine/core/SortingLayers.h"
#include "support/LogCapture.h"

using engine::SortingLayers;

// Registers and removes named bands in a static table and checks two numbers for each: an id that
// stays with the band, and a value that is its place in the draw order. Default holds value 0, and
// new bands go on top. The expected counts and places hold only if each test starts with Default
// as the sole band.
TEST(SortingLayers, DefaultAlwaysExistsAtTheBottom) {
    EXPECT_EQ(SortingLayers::NameToId("Default"), SortingLayers::kDefaultId);
    EXPECT_EQ(SortingLayers::IdToName(SortingLayers::kDefaultId), "Default");
    EXPECT_EQ(SortingLayers::ValueOf("Default"), 0);
    EXPECT_EQ(SortingLayers::Count(), 1);
    // Removing Default is ignored, so the count stays at 1.
    SortingLayers::Unregister("Default");
    EXPECT_EQ(SortingLayers::Count(), 1);
    EXPECT_EQ(SortingLayers::Register("Default"), SortingLayers::kDefaultId);
}

TEST(SortingLayers, RegisteredBandsDrawInOrderAndKeepTheirIds) {
    const int32_t ground = SortingLayers::Register("Ground");
    const int32_t actors = SortingLayers::Register("Actors");
    const int32_t ui = SortingLayers::Register("UI");
    EXPECT_NE(ground, actors);
    EXPECT_EQ(SortingLayers::Register("Actors"), actors);  // again: same band, same place
    EXPECT_EQ(SortingLayers::ValueOf("Ground"), 1);
    EXPECT_EQ(SortingLayers::ValueOf("Actors"), 2);
    EXPECT_EQ(SortingLayers::ValueOfId(ui), 3);
    EXPECT_EQ(SortingLayers::IdToName(actors), "Actors");
    EXPECT_TRUE(SortingLayers::IsValid(ui));

    SortingLayers::Unregister("Actors");
    EXPECT_EQ(SortingLayers::NameToId("Actors"), -1);
    EXPECT_FALSE(SortingLayers::IsValid(actors));
    EXPECT_EQ(SortingLayers::IdToName(actors), "");
    EXPECT_EQ(SortingLayers::ValueOf("UI"), 2);  // moved down one place
    const int32_t again = SortingLayers::Register("Actors");
    EXPECT_NE(again, actors);  // ids are not reused
    // Registering again appends: Ground is 1, UI has moved to 2, so Actors comes back at 3, above
    // UI.
    EXPECT_EQ(SortingLayers::ValueOf("Actors"), 3);
}

TEST(SortingLayers, UnknownNamesDrawAsDefaultAndEmptyNamesAreRefused) {
    SortingLayers::Register("Ground");
    // Names are case-sensitive. The id lookup reports the miss as -1, while the value lookup falls
    // back to 0.
    EXPECT_EQ(SortingLayers::NameToId("ground"), -1);
    EXPECT_EQ(SortingLayers::ValueOf("ground"), SortingLayers::ValueOf("Default"));
    EXPECT_EQ(SortingLayers::ValueOfId(12345), SortingLayers::ValueOf("Default"));
    // Capture starts after the failed lookups, so the one warning counted comes from the empty
    // name.
    testsupport::LogCapture log;
    EXPECT_EQ(SortingLayers::Register(""), -1);
    EXPECT_EQ(log.warnings.size(), 1u);
    // Default and Ground: the refused name took no place.
    EXPECT_EQ(SortingLayers::Count(), 2);
}
