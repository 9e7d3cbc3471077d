// Atlases: the name map built after loading (empty names and missing sprites left out, later names
// winning), exact lookups, the word search, the authoring replacement, and the JSON loader with its
// damaged entries, size-only texture and refusal of files that are no atlas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AtlasTestSupport.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"

using atlastest::MakeAtlas;
using atlastest::MakeSprite;
using Names = std::vector<std::string>;

// Checks how an Atlas pairs a list of sprites with a list of names and answers lookups from the
// map built out of them. The first tests fill atlases in memory: UpdateSprite sets the two lists,
// and OnAfterDeserialize must follow before a name can be found. The loader tests write JSON into
// a temporary folder and load it through Resources, counting the logged warnings where entries are
// damaged. Throughout, the name list may hold entries that the map leaves out.
TEST(AtlasTest, TheMapLeavesOutEmptyNamesAndMissingSpritesAndALaterEqualNameWins) {
    auto atlas = std::make_shared<Atlas>("Atlas/Memory");
    auto first = MakeSprite("twice"), second = MakeSprite("twice");
    // Sprites and names pair by position: "twice" meets first and later second, the empty name
    // meets a real sprite, "gone" meets null, and the fifth sprite has no name at all. Only
    // "twice" ends up in the map, with second.
    atlas->UpdateSprite({first, MakeSprite("unnamed"), nullptr, second, MakeSprite("extra")},
                        {"twice", "", "gone", "twice"});  // the sprite list is one longer
    atlas->OnAfterDeserialize();
    EXPECT_EQ(atlas->GetSprite("twice"), second);
    EXPECT_FALSE(atlas->Contains(""));
    EXPECT_FALSE(atlas->Contains("gone"));
    EXPECT_FALSE(atlas->Contains("extra"));
    // The name list is returned as it was set, duplicates, empty name and missing sprite included;
    // only the map is filtered.
    EXPECT_EQ(atlas->GetSpriteList(), (Names{"twice", "", "gone", "twice"}));
}

TEST(AtlasTest, NamesMatchExactlyLetterCaseIncluded) {
    auto atlas = MakeAtlas({"icon_renminbi"});
    EXPECT_TRUE(atlas->Contains("icon_renminbi"));
    EXPECT_FALSE(atlas->Contains("Icon_Renminbi"));
    EXPECT_EQ(atlas->GetSprite("ICON_RENMINBI"), nullptr);
    EXPECT_EQ(atlas->name(), "Memory");
}

TEST(AtlasTest, WordSearchFindsNamesWithEveryWordInAnyCaseUnlessOneNameIsTheWholeMatch) {
    const Names stored{"CarIcon_red", "icon_car", "car", "Icon", "car icon blue", "gone car icon", ""};
    // "gone car icon" contains both searched words but gets no sprite, so a result with it would
    // show that the search had read the raw list instead of the map.
    auto atlas = MakeAtlas(stored, {"gone car icon"});
    struct Case {
        const char* match;
        Names expected;
    };
    // Words match anywhere in a name: "car icon" finds "CarIcon_red", but not "car" or "Icon",
    // which lack one word each. Blanks alone give no words to fail on, so every name with a sprite
    // comes back, while a truly empty string returns the raw list, with the missing and the empty
    // name. Results keep the list's order.
    const Case cases[] = {
        {"car icon", {"CarIcon_red", "icon_car", "car icon blue"}},
        {"  ICON   car ", {"CarIcon_red", "icon_car", "car icon blue"}},
        {"CAR ICON BLUE", {"car icon blue"}},  // equal to one name ignoring case: that name alone
        {"gone car icon", {}},                 // its sprite is missing, so it is neither found nor alone
        {"   ", {"CarIcon_red", "icon_car", "car", "Icon", "car icon blue"}},
        {"", stored},
        {"truck", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(atlas->GetSpriteList(c.match), c.expected) << '"' << c.match << '"';
}

TEST(AtlasTest, UpdateSpriteReplacesBothListsAndEmptiesTheMapUntilTheNextLoad) {
    auto atlas = MakeAtlas({"a", "b"});
    atlas->UpdateSprite({MakeSprite("c")}, {"c"});
    EXPECT_EQ(atlas->GetSpriteList(), (Names{"c"}));
    EXPECT_FALSE(atlas->Contains("a"));
    // The new name is already in the list but cannot be looked up yet: replacing the lists empties
    // the map, and only OnAfterDeserialize fills it again.
    EXPECT_FALSE(atlas->Contains("c"));
    atlas->OnAfterDeserialize();
    EXPECT_TRUE(atlas->Contains("c"));
}

// Gives the loader tests a suite of their own, because GoogleTest does not allow TEST and TEST_F
// to share one suite name.
class AtlasLoaderTest : public atlastest::TempAssetsTest {};

TEST_F(AtlasLoaderTest, SpritesTakeTheirNamesRectsAndPivotsAndShareOneTextureWithoutPixels) {
    WriteAsset("Atlas/Icons.json",
               R"({"sprites": [{"name": "a", "rect": [0, 0, 60, 40]},
                               {"name": "b", "rect": [60, 10, 20, 30], "pivot": [0.5, 0]}]})");
    auto atlas = engine::Resources::Load<Atlas>("Atlas/Icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "Icons");
    auto b = atlas->GetSprite("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(b->rect(), (engine::Rect{60, 10, 20, 30}));
    EXPECT_EQ(b->pivot(), glm::vec2(0.5f, 0.0f));
    // "a" names no pivot and gets the centre, while "b" keeps the one it states.
    EXPECT_EQ(atlas->GetSprite("a")->pivot(), glm::vec2(0.5f));
    ASSERT_NE(atlas->atlasTexture(), nullptr);
    EXPECT_EQ(b->texture(), atlas->atlasTexture());
    EXPECT_FALSE(atlas->atlasTexture()->hasPixels());
    // With no texture named, the size is taken from the farthest edges of the rects: 60 + 20 = 80
    // across, and 0 + 40 or 10 + 30 = 40 the other way.
    EXPECT_EQ(atlas->atlasTexture()->size(), glm::ivec2(80, 40));
}

TEST_F(AtlasLoaderTest, SpritesTakeTheirNineSliceBorderAndABorderWiderThanTheRectIsNone) {
    testsupport::LogCapture log;
    WriteAsset("Atlas/Frames.json",
               R"({"sprites": [{"name": "panel", "rect": [0, 0, 60, 40], "border": [20, 10, 18, 12]},
                               {"name": "wide", "rect": [0, 40, 20, 20], "border": [12, 0, 12, 0]},
                               {"name": "short", "rect": [20, 40, 20, 20], "border": [1, 2, 3]},
                               {"name": "plain", "rect": [40, 40, 20, 20]}]})");
    auto atlas = engine::Resources::Load<Atlas>("Atlas/Frames");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprite("panel")->border(), glm::vec4(20, 10, 18, 12));
    // The first and third border values share one axis: 12 + 12 = 24 does not fit a side of 20, so
    // the whole border is dropped. For "panel", 20 + 18 = 38 fits in 60. The sprite itself still
    // loads.
    EXPECT_EQ(atlas->GetSprite("wide")->border(), glm::vec4(0.0f));
    EXPECT_EQ(atlas->GetSprite("short")->border(), glm::vec4(0.0f));
    EXPECT_EQ(atlas->GetSprite("plain")->border(), glm::vec4(0.0f));
    // One warning each for "wide" and for "short", which has three numbers instead of four.
    // "plain" leaves the border out, which is allowed and logs nothing.
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(AtlasLoaderTest, ADamagedEntryIsOneWarningAndStaysInTheListAsAMissingSprite) {
    WriteAsset("Atlas/Icons.json",
               R"({"sprites": [{"name": "ok", "rect": [0, 0, 8, 8]}, {"name": "flat", "rect": [0, 0, 0, 8]},
                               {"rect": [0, 0, 8, 8]}, {"name": "nan", "rect": [0, 0, "x", 8]},
                               {"name": "a/b", "rect": [0, 0, 8, 8]},
                               {"name": "tilted", "rect": [0, 0, 8, 8], "pivot": "middle"}]})");
    testsupport::LogCapture log;
    auto atlas = engine::Resources::Load<Atlas>("Atlas/Icons");
    ASSERT_NE(atlas, nullptr);
    // One each for the zero width, the absent name, the text in a rect, the slash in a name and
    // the pivot that is no pair of numbers.
    EXPECT_EQ(log.warnings.size(), 5u);
    // Damaged entries keep their places, the nameless one as an empty string, so names and sprites
    // still pair by position.
    EXPECT_EQ(atlas->GetSpriteList(), (Names{"ok", "flat", "", "nan", "a/b", "tilted"}));
    EXPECT_TRUE(atlas->Contains("ok"));
    for (const char* bad : {"flat", "nan", "a/b"}) EXPECT_FALSE(atlas->Contains(bad)) << bad;
    // A bad pivot costs only the pivot: the sprite is kept and falls back to the centre.
    ASSERT_TRUE(atlas->Contains("tilted"));
    EXPECT_EQ(atlas->GetSprite("tilted")->pivot(), glm::vec2(0.5f));
}

TEST_F(AtlasLoaderTest, ARectOutsideANamedTextureIsAMissingSprite) {
    WriteAsset("Textures/Sheet.json", R"({"width": 32, "height": 32})");
    WriteAsset("Atlas/Icons.json",
               R"({"texture": "Textures/Sheet", "sprites": [{"name": "in", "rect": [0, 0, 32, 32]},
                                                           {"name": "out", "rect": [16, 16, 32, 32]}]})");
    testsupport::LogCapture log;
    auto atlas = engine::Resources::Load<Atlas>("Atlas/Icons");
    ASSERT_NE(atlas, nullptr);
    // A named texture keeps its own size and is not grown to fit the rects. "in" fills it exactly
    // and is accepted; "out" would reach 16 + 32 = 48, past 32.
    EXPECT_EQ(atlas->atlasTexture()->size(), glm::ivec2(32, 32));
    EXPECT_TRUE(atlas->Contains("in"));
    EXPECT_FALSE(atlas->Contains("out"));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(AtlasLoaderTest, AFileThatIsNoAtlasLoadsNothing) {
    for (const char* text : {"[1, 2]", "{\"sprites\": 3}", "{\"sprites\": [", "{}"}) {
        // Every round reuses one path, so the cache is emptied first to make each load read the
        // text just written. The four texts are a root that is no object, sprites that are no
        // list, JSON cut short, and an object without sprites.
        engine::Resources::UnloadAll();
        WriteAsset("Atlas/Broken.json", text);
        EXPECT_EQ(engine::Resources::Load<Atlas>("Atlas/Broken"), nullptr) << text;
    }
}
