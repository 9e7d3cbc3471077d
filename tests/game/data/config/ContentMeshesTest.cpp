// The school's meshes as content: the committed mesh files are what tools/art/meshes.py writes (the
// templates, written by tools/gen-school.py, are checked with the scene); every car model, every
// ornament at each level and the map itself carry mesh renderers whose meshes load cleanly; each
// ornament grows richer level by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"
#include "support/GeneratorCheck.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include "ContentCheckSupport.h"

namespace {

using contentcheck::ReadAssetJson;

// The mesh paths of every MeshRenderer in the template, depth first.
void CollectMeshes(const engine::Json& node, std::vector<std::string>& out) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const engine::Json& c : *it) {
            if (c.value("type", "") != "MeshRenderer") continue;
            const engine::Json fields = c.value("fields", engine::Json::object());
            out.push_back(fields.value("mesh", ""));
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const engine::Json& child : *it) CollectMeshes(child, out);
}

class ContentMeshesTest : public ::testing::Test {
protected:
    ContentMeshesTest() { engine::RegisterEngineComponents(); }
    ~ContentMeshesTest() override { engine::Resources::UnloadAll(); }

    // The template's meshes, each loaded without a warning; their triangles summed.
    size_t TrianglesOf(const std::string& templatePath) {
        const engine::Json json = ReadAssetJson(templatePath + ".json");
        std::vector<std::string> meshes;
        CollectMeshes(json, meshes);
        EXPECT_FALSE(meshes.empty()) << templatePath << " draws no mesh";
        size_t triangles = 0;
        for (const std::string& path : meshes) {
            testsupport::LogCapture log;
            auto mesh = engine::Resources::Load<engine::Mesh>(path);
            EXPECT_TRUE(mesh) << templatePath << ": mesh " << path << " does not load";
            EXPECT_TRUE(log.warnings.empty()) << path << ": " << (log.warnings.empty() ? "" : log.warnings[0]);
            if (mesh) triangles += mesh->triangleCount();
        }
        return triangles;
    }

    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
};

TEST_F(ContentMeshesTest, TheCommittedMeshesAreWhatTheirGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("art/meshes.py");
}

TEST_F(ContentMeshesTest, EveryCarModelDrawsAMeshOfItsOwn) {
    std::vector<size_t> seen;
    for (int id = 1001; id <= 1008; ++id) {
        const size_t triangles = TrianglesOf("Car/Model/car_" + std::to_string(id));
        EXPECT_GT(triangles, 40u) << "car_" << id;
        seen.push_back(triangles);
    }
    // Different shapes, not one mesh recoloured eight times.
    std::sort(seen.begin(), seen.end());
    EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 5);
}

TEST_F(ContentMeshesTest, EveryOrnamentDrawsAtEachLevelAndGrowsRicherLevelByLevel) {
    for (const char* kind : {"billboard", "desk", "ground", "house", "lamp", "runway", "trafficecone", "tree"}) {
        size_t previous = 0;
        for (int level = 1; level <= 5; ++level) {
            const size_t triangles = TrianglesOf("Map/Ornament/level" + std::to_string(level) + "/" + kind);
            if (std::string(kind) != "ground") {  // the yard changes its tiles, not its shape
                EXPECT_GT(triangles, previous) << kind << " level " << level << " is no richer than level " << level - 1;
            }
            EXPECT_GT(triangles, 0u) << kind << " level " << level;
            previous = triangles;
        }
    }
}

TEST_F(ContentMeshesTest, TheMapDrawsItsGroundRoadsAndBuildingsUnderTheOrnaments) {
    EXPECT_GT(TrianglesOf("Map/Map"), 500u);
}

}  // namespace
