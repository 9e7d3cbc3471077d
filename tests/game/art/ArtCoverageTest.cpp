// Every picture the content names has a real picture: each "Atlas$Sprite" of the manifest, each sprite an
// image of a template names (assets/View, ViewItem, Scenes, Map, Car), and each texture path. The names
// still waiting for their art are listed in tests/fixtures/art/pending-sprites.txt; the list only
// shrinks: a listed name that has its picture, or that nothing names any more, fails too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"
#include "engine/texture/PngDecoder.h"
#include "engine/texture/Texture.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/Atlas.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets(DS_ASSETS_DIR);
const fs::path kPending = fs::path(DS_FIXTURES_DIR) / "art" / "pending-sprites.txt";
const char* const kTemplateFolders[] = {"View", "ViewItem", "Scenes", "Map", "Car"};

engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Json json;
    std::string why;
    return engine::ParseJson(text, json, &why) ? json : engine::Json();
}

std::string Text(const engine::Json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Where each name is used, for the failure messages.
using Uses = std::map<std::string, std::string>;

// "Atlas$Sprite" of an atlas image, its atlas found as the image finds it: the qualified name, the
// stored atlas name, the atlas asset, or the part of the name before its first "_".
std::string QualifiedSprite(const engine::Json& fields) {
    const std::string sprite = Text(fields, "m_SpriteName");
    if (sprite.empty() || sprite.find('$') != std::string::npos) return sprite;
    std::string atlas = Text(fields, "m_AtlasName");
    if (atlas.empty()) atlas = fs::path(Text(fields, "m_Atlas")).filename().string();
    if (atlas.empty()) atlas = sprite.substr(0, sprite.find('_'));
    return atlas + "$" + sprite;
}

void CollectFromTemplate(const engine::Json& node, const std::string& file, Uses& sprites, Uses& textures) {
    if (node.is_array()) {
        for (const engine::Json& child : node) CollectFromTemplate(child, file, sprites, textures);
        return;
    }
    if (!node.is_object()) return;
    const std::string type = Text(node, "type");
    if (auto fields = node.find("fields"); fields != node.end() && fields->is_object()) {
        if (type == "AtlasImage" || type == "AtlasRenderer") {
            if (const std::string name = QualifiedSprite(*fields); !name.empty()) sprites.emplace(name, file);
        }
        if (type == "RawImage") {
            if (const std::string path = Text(*fields, "texture"); !path.empty()) textures.emplace(path, file);
        }
    }
    for (const auto& [key, value] : node.items()) {
        if (value.is_structured()) CollectFromTemplate(value, file, sprites, textures);
    }
}

void CollectFromManifest(Uses& sprites, Uses& textures) {
    const engine::Json manifest = ReadJson(kAssets / "manifest.json");
    const engine::Json& assets = manifest["assets"];
    for (const engine::Json& entry : assets["sprites"]) sprites.emplace(Text(entry, "path"), "manifest.json");
    for (const engine::Json& entry : assets["textures"]) textures.emplace(Text(entry, "path"), "manifest.json");
}

std::set<std::string> ReadPending() {
    std::set<std::string> names;
    std::ifstream in(kPending);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return names;
}

class ArtCoverageTest : public ::testing::Test {
protected:
    ArtCoverageTest() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        CollectFromManifest(sprites_, textures_);
        for (const char* folder : kTemplateFolders) {
            for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
                if (entry.path().extension() != ".json") continue;
                CollectFromTemplate(ReadJson(entry.path()), fs::relative(entry.path(), kAssets).string(), sprites_,
                                    textures_);
            }
        }
    }
    ~ArtCoverageTest() override { engine::Resources::UnloadAll(); }

    // A sprite of an atlas whose texture is a decoded picture.
    static bool HasPicture(const std::string& qualified) {
        const size_t dollar = qualified.find('$');
        if (dollar == std::string::npos) return false;
        auto atlas = engine::Resources::Load<Atlas>("Atlas/" + qualified.substr(0, dollar));
        auto sprite = atlas ? atlas->GetSprite(qualified.substr(dollar + 1)) : nullptr;
        return sprite && sprite->texture() && sprite->texture()->hasPixels();
    }
    static bool HasTexture(const std::string& path) {
        if (!fs::is_regular_file(kAssets / (path + ".png"))) return false;
        auto texture = engine::Resources::Load<engine::Texture>(path);
        return texture && texture->hasPixels();
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    Uses sprites_, textures_;
};

}  // namespace

TEST_F(ArtCoverageTest, EveryNamedPictureHasItsArtOrIsListedAsPendingAndThePendingListOnlyShrinks) {
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only";
    ASSERT_GT(sprites_.size(), 100u) << "the walk found too few names: the content's layout changed";
    const std::set<std::string> pending = ReadPending();
    std::set<std::string> named;
    const auto check = [&](const Uses& uses, bool (*has)(const std::string&)) {
        for (const auto& [name, where] : uses) {
            named.insert(name);
            const bool listed = pending.count(name) > 0;
            if (has(name)) {
                EXPECT_FALSE(listed) << name << " has its picture now: remove it from " << kPending.filename();
            } else {
                EXPECT_TRUE(listed) << name << " (named in " << where << ") has no picture";
            }
        }
    };
    check(sprites_, &ArtCoverageTest::HasPicture);
    check(textures_, &ArtCoverageTest::HasTexture);
    for (const std::string& name : pending)
        EXPECT_TRUE(named.count(name)) << name << " is listed as pending but nothing names it: remove it";
}

// The walk itself: it must see what an image names, however the template nests it.
TEST_F(ArtCoverageTest, TheWalkFindsTheTitleButtonAndTheHudSpritesWithTheirAtlases) {
    EXPECT_TRUE(sprites_.count("StartUp$btn_start"));
    EXPECT_TRUE(sprites_.count("MainHud$btn_shezhi"));
    EXPECT_TRUE(sprites_.count("CarIcon$car_1001"));
    EXPECT_TRUE(textures_.count("Textures/Movie/movie_101_1"));
    for (const auto& [name, where] : sprites_)
        EXPECT_NE(name.find('$'), std::string::npos) << name << " in " << where << " names no atlas";
}
