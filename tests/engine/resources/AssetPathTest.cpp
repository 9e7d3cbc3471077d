// Asset path normalisation: separators, redundant segments, and the refusals.
#include <gtest/gtest.h>

#include "engine/resources/AssetPath.h"

using engine::NormalizeAssetPath;

// Feeds paths to NormalizeAssetPath and checks either the cleaned path or the refusal with its
// reason. A last test checks that AssetName returns what follows the final slash, or the whole
// path when there is none.
TEST(AssetPath, NormalisesSeparatorsAndRedundantSegments) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"View/Panel", "View/Panel"},
        {"View\\Panel", "View/Panel"},
        {"View//Panel/", "View/Panel"},
        {"./View/./Panel", "View/Panel"},
        {"Map\\Road\\Car", "Map/Road/Car"},
        {"Skelvane(UIX)/A b", "Skelvane(UIX)/A b"},
        {"a..b/c.", "a..b/c."},
    };
    // A refusal turns into a visible mismatch here instead of reading an empty optional.
    for (const Case& c : cases) EXPECT_EQ(NormalizeAssetPath(c.in).value_or("<refused>"), c.out) << c.in;
}

TEST(AssetPath, RefusesPathsThatLeaveTheAssetsFolder) {
    // Any parent segment is refused, even in "a/..", which never climbs above its start. Paths
    // naming nothing, absolute forms in either slash style and a control byte are refused too.
    const char* refused[] = {"",
                             "/",
                             ".",
                             "/etc/passwd",
                             "\\\\host\\share\\x",
                             "C:/x",
                             "c:\\Windows",
                             "../secret",
                             "a/../../b",
                             "a/..",
                             "a\\..\\..\\b",
                             "..",
                             "View/\x01"};
    for (const char* path : refused) {
        std::string why;
        EXPECT_FALSE(NormalizeAssetPath(path, &why).has_value()) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
}

TEST(AssetPath, NameIsTheLastSegment) {
    EXPECT_EQ(engine::AssetName("View/MainView"), "MainView");
    EXPECT_EQ(engine::AssetName("Main"), "Main");
}
