// Shared by the design-table tests: tables served from memory through the custom loader (counting each
// load), a fresh ConfigManager per test, and a player whose state a test sets field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/DataManager.h"
#include "data/config/IConditionPlayerState.h"

namespace configtest {

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::CustomLoader = [this](const std::string& name) {
            loads.push_back(name);
            auto it = tables.find(name);
            return it == tables.end() ? std::string() : it->second;
        };
    }
    void TearDown() override {
        DataManager::CustomLoader = nullptr;
        if (ConfigManager::HasInstance()) ConfigManager::Instance().Dispose();
    }
    static ConfigManager& Config() { return ConfigManager::Instance(); }
    size_t LoadsOf(const std::string& name) const {
        size_t n = 0;
        for (const std::string& load : loads) n += load == name ? 1 : 0;
        return n;
    }

    std::map<std::string, std::string> tables;  // table name -> JSON text
    std::vector<std::string> loads;             // table names in the order they were read
};

class FakePlayer : public IConditionPlayerState {
public:
    bool IsReachOrnamentLevel(const std::string& type, int32_t level) const override {
        return ornaments.count({type, level}) != 0;
    }
    int32_t Popularity() const override { return popularity; }
    int32_t StoreLevel() const override { return storeLevel; }
    bool CarIsUnlock(const std::string& carId) const override { return cars.count(carId) != 0; }
    int64_t GetPropCount(int32_t propId) const override {
        auto it = props.find(propId);
        return it == props.end() ? 0 : it->second;
    }

    std::set<std::pair<std::string, int32_t>> ornaments;
    int32_t popularity = 0;
    int32_t storeLevel = 1;
    std::set<std::string> cars;
    std::map<int32_t, int64_t> props;
};

}  // namespace configtest
