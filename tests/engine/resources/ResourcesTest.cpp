// Resources::Load: extensions per type, the cache, missing and refused paths, and added asset types.
#include <gtest/gtest.h>

#include <algorithm>

#include "ResourceTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

using engine::Resources;
using engine::TextAsset;
using restest::Contains;
using testsupport::LogCapture;

namespace {

// Loads small fixture files through Resources and checks which object comes back, what stays
// cached and what gets logged. Each test runs with an engine whose assets folder is the fixtures
// folder. Comparing the returned pointers tells a cache hit from a fresh load, and LogCapture
// counts messages so that a failed load reports once. GridAsset stands for a type added from
// outside, with its own extension and loader.
class ResourcesTest : public ::testing::Test {
protected:
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR}};
};

// A module-defined asset type, added without touching Resources.
class GridAsset : public engine::Asset {
public:
    GridAsset(std::string path, size_t rows) : Asset(std::move(path)), rows(rows) {}
    size_t rows;
};

}  // namespace

TEST_F(ResourcesTest, TextAssetsTryTheirExtensionsInOrder) {
    auto note = Resources::Load<TextAsset>("resources/Text/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "plain note\n");
    EXPECT_EQ(note->path(), "resources/Text/Note");
    // The expected text shows that the json file wins when the name could match more than one
    // extension.
    EXPECT_EQ(Resources::Load<TextAsset>("resources/Text/Both")->text(), "from json");
    auto blob = Resources::Load<TextAsset>("resources/Text/Blob");
    ASSERT_TRUE(blob);
    // The literal is split because a hex escape takes every hex digit that follows: "\x02b" would
    // be one character.
    EXPECT_EQ(blob->bytes(), std::string("raw\x01\x02"
                                         "bytes"));
}

TEST_F(ResourcesTest, BackslashesAndRedundantSegmentsNameTheSameCachedAsset) {
    auto a = Resources::Load<TextAsset>("resources/Text/Table");
    auto b = Resources::Load<TextAsset>("resources\\Text\\Table");
    auto c = Resources::Load<TextAsset>("resources//Text/./Table");
    ASSERT_TRUE(a);
    // Equal pointers mean one shared asset, not just equal text.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_TRUE(Resources::IsCached("resources/Text/Table"));
}

TEST_F(ResourcesTest, UnloadDropsTheCacheButNotTheHolders) {
    auto first = Resources::Load<TextAsset>("resources/Text/Note");
    // Unload must normalise its path as Load does, or this spelling would miss the entry.
    Resources::Unload("resources\\Text\\Note");
    EXPECT_FALSE(Resources::IsCached("resources/Text/Note"));
    auto second = Resources::Load<TextAsset>("resources/Text/Note");
    // first is still held, so its address cannot be reused and a different pointer proves a fresh
    // load.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->text(), second->text());
    Resources::UnloadAll();
    EXPECT_FALSE(Resources::IsCached("resources/Text/Note"));
}

// The cache must tell types apart as well as paths. Asking for both again at the end shows that
// neither load pushed the other out.
TEST_F(ResourcesTest, OnePathCachesOneAssetPerType) {
    auto text = Resources::Load<TextAsset>("resources/View/Car");
    auto tmpl = Resources::Load<engine::Template>("resources/View/Car");
    ASSERT_TRUE(text);
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(Resources::Load<TextAsset>("resources/View/Car"), text);
    EXPECT_EQ(Resources::Load<engine::Template>("resources/View/Car"), tmpl);
}

TEST_F(ResourcesTest, MissingAssetIsNullWithOneWarningNamingThePath) {
    // Asset paths go without their extension: "resources/Text/Note" loads, but the same name with
    // ".txt" counts as missing.
    const char* missing[] = {"resources/View/Nothing", "resources/Text/Folder", "resources/Text/Note.txt"};
    for (const char* path : missing) {
        LogCapture log;
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
        // Counts lines of every kind, so an extra message beside the warning fails too.
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_EQ(log.lines[0].type, engine::LogType::Warning);
        EXPECT_TRUE(Contains(log.lines[0].message, path)) << log.lines[0].message;
    }
    LogCapture log;
    EXPECT_FALSE(Resources::Load<engine::Template>("resources/View/Nothing"));
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // Fixtures/resources/../resources/Text/Note exists, so only the refusal keeps it from loading.
    const char* refused[] = {"../fixtures/resources/Text/Note", "resources/../resources/Text/Note",
                             "resources\\..\\resources\\Text\\Note", DS_FIXTURES_DIR "/resources/Text/Note",
                             ""};
    for (const char* path : refused) {
        LogCapture log;
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
        ASSERT_EQ(log.warnings.size(), 1u) << path;
        // The word tells a refused path from one that was merely not found, which also gives null
        // and a warning.
        EXPECT_TRUE(Contains(log.warnings[0], "refused")) << log.warnings[0];
    }
}

// Follows an added type through its whole life: registered with its loader, loaded, then
// unregistered. Unregistering must also drop its cached assets, and a later load is an error about
// the loader, not a missing-file warning.
TEST_F(ResourcesTest, ModulesAddAssetTypesWithTheirOwnExtensions) {
    Resources::RegisterType<GridAsset>(
        {".csv"}, [](const engine::AssetFile& file) -> std::shared_ptr<GridAsset> {
            std::string text;
            if (!file.Read(text)) return nullptr;
            // Rows are counted by newlines, so a last line without one would not count.
            return std::make_shared<GridAsset>(
                file.path, static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
        });
    auto grid = Resources::Load<GridAsset>("resources/Custom/Grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rows, 2u);
    LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>("resources/Custom/Grid"));  // not a text extension

    Resources::UnregisterType<GridAsset>();
    EXPECT_FALSE(Resources::IsCached("resources/Custom/Grid"));
    EXPECT_FALSE(Resources::Load<GridAsset>("resources/Custom/Grid"));
    // Only errors are counted, since the failed text load above is expected to log a warning into
    // the same capture.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(Contains(log.errors[0], "no loader")) << log.errors[0];
}

// The new root is one level deeper, so "Text/Note" now names the same file on disk. The old entry
// must be gone and the load must give a new object, even though the first is still held here.
TEST_F(ResourcesTest, AnotherAssetsFolderDoesNotServeTheOldCache) {
    auto fromFixtures = Resources::Load<TextAsset>("resources/Text/Note");
    ASSERT_TRUE(fromFixtures);
    engine::Application::Configure(DS_FIXTURES_DIR "/resources", "", true);
    EXPECT_FALSE(Resources::IsCached("resources/Text/Note"));
    auto rebased = Resources::Load<TextAsset>("Text/Note");
    ASSERT_TRUE(rebased);
    EXPECT_NE(rebased, fromFixtures);
}
