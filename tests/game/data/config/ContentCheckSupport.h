// The fixture of the content check: the game's own assets folder, every design table loaded through
// ConfigManager, and the raw files for the checks that need to see which keys a row wrote.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"
#include "support/TempFolder.h"

namespace contentcheck {

inline engine::Json ReadAssetJson(const std::string& relativePath) {
    std::ifstream in(std::string(DS_ASSETS_DIR) + "/" + relativePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Json json;
    engine::ParseJson(text, json);
    return json;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { Config().Create(); }
    void TearDown() override { Config().Dispose(); }

    static ConfigManager& Config() { return ConfigManager::Instance(); }
    static engine::Json RawTable(const std::string& name) { return ReadAssetJson("Cfg/" + name + ".json"); }
    template <class T>
    static std::vector<T> Rows() {
        return ConfigManager::LoadCfg<T>().value_or(std::vector<T>{});
    }
    bool ConditionExists(int32_t id) { return Config().GetUnlockConditionCfg(id) != nullptr; }
    // Every ornament row, type by type.
    std::vector<const OrnamentCfg*> Ornaments() const {
        std::vector<const OrnamentCfg*> rows;
        for (const std::string& type : Config().GetOrnamentTypeList()) {
            for (const std::string& id : *Config().GetOrnamentsByType(type))
                rows.push_back(Config().GetOrnamentCfg(id));
        }
        return rows;
    }
    std::set<int32_t> TheatreIds() const {
        const auto& ids = Config().GetAllTheatreIdList();
        return {ids.begin(), ids.end()};
    }
    int32_t StoreLevels() { return static_cast<int32_t>(Config().StoreCfgMap().size()); }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
};

// 1..n, for the chains that must have no gaps.
inline std::vector<int32_t> Ids(int32_t from, int32_t count) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < count; ++i) ids.push_back(from + i);
    return ids;
}

}  // namespace contentcheck
