// ConfigManager's start, table names, the game-config getters and the two text functions.
#include "data/config/ConfigManager.h"

#include <algorithm>
#include <cstdint>

#include "data/config/TableBuild.h"
#include "framework/util/GameUtils.h"

// Builds five tables at start and the game-config table on first use, then answers typed reads of
// game-config rows and turns amounts and subject numbers into text. Each typed getter goes through
// the same keyed lookup, which fills the map if needed, and parks the row it found in
// mGameConfigCfg, null after a miss. That field is overwritten by the next typed read, so it says
// nothing about earlier keys.
ConfigManager::ConfigManager()
    : CurrencyUnits{"",   "k",  "m",  "b",  "t",  "aa", "bb", "cc",
                    "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk"} {}

std::string ConfigManager::TableNameOf(std::string className) {
    // The search resumes at the erase position, which catches occurrences standing back to back:
    // "ACfgCfgB" becomes "ACfgB" with at still 1, then "AB". A name that is just "Cfg" comes out
    // empty, which LoadCfg answers with nullopt.
    for (size_t at = className.find("Cfg"); at != std::string::npos; at = className.find("Cfg", at)) {
        className.erase(at, 3);
    }
    return className;
}

void ConfigManager::Create() {
    Singleton<ConfigManager>::Create();
    // The lookups into these five tables are const and build nothing themselves, so the tables
    // have to be filled here before the first lookup.
    BuildOrnamentTable();
    BuildStaffTable();
    BuildTheatreTable();
    BuildGuideTable();
    BuildBlackManRewardTable();
}

const ConfigManager::Map<std::string, GameConfigCfg>& ConfigManager::GameConfigCfgMap() {
    return table_build::UniqueOnce(mGameConfigCfgMap, "GameConfig",
                                   [](const GameConfigCfg& r) { return r.Key; });
}

const GameConfigCfg* ConfigManager::GetGameConfigCfg(const std::string& key) {
    return GameConfigCfgMap().Get(key);
}

int32_t ConfigManager::GetIntGameConfig(const std::string& key, int32_t defaultValue) {
    mGameConfigCfg = GetGameConfigCfg(key);
    // The default stands in only for a missing row; a row whose column holds 0 still returns 0.
    return mGameConfigCfg ? mGameConfigCfg->IntValue : defaultValue;
}

float ConfigManager::GetFloatGameConfig(const std::string& key, float defaultValue) {
    mGameConfigCfg = GetGameConfigCfg(key);
    return mGameConfigCfg ? mGameConfigCfg->FloatValue : defaultValue;
}

std::string ConfigManager::GetStringGameConfig(const std::string& key, const std::string& defaultValue) {
    mGameConfigCfg = GetGameConfigCfg(key);
    return mGameConfigCfg ? mGameConfigCfg->StringValue : defaultValue;
}

const std::vector<int32_t>* ConfigManager::GetGameConfigIntArray(const std::string& key) {
    mGameConfigCfg = GetGameConfigCfg(key);
    // Points into the table's own row instead of copying it. A null result means the key is
    // missing, while a row with no entries gives a pointer to an empty list.
    return mGameConfigCfg ? &mGameConfigCfg->IntArray : nullptr;
}

const std::vector<float>* ConfigManager::GetGameConfigFloatArray(const std::string& key) {
    mGameConfigCfg = GetGameConfigCfg(key);
    return mGameConfigCfg ? &mGameConfigCfg->FloatArray : nullptr;
}

const std::vector<std::string>* ConfigManager::GetGameConfigStringArray(const std::string& key) {
    mGameConfigCfg = GetGameConfigCfg(key);
    return mGameConfigCfg ? &mGameConfigCfg->StringArray : nullptr;
}

std::string ConfigManager::FormatNumber(const engine::Decimal& value, int32_t bit) const {
    if (bit < 0) return value.ToString();
    // 10^(bit - 1), 1 for bit 0 and 1; held at the largest int for a bit too large for one.
    int64_t trigger = 1;
    // Bit 4 gives 1000 and bit 10 gives 10^9. From bit 11 on the loop stops at 10^10, the first
    // power above INT32_MAX, so a huge bit can't overflow the 64-bit value, and the cast below
    // receives INT32_MAX.
    for (int32_t i = 1; i < bit && trigger <= INT32_MAX; ++i) trigger *= 10;
    return GameUtils::FotmatNumber(value, CurrencyUnits,
                                   static_cast<int32_t>(std::min<int64_t>(trigger, INT32_MAX)), 3);
}

std::string ConfigManager::ConvertSubjectName(int32_t subject) {
    switch (subject) {
        case 1:
            return "科目一";
        case 2:
            return "科目二";
        case 3:
            return "科目三";
        case 4:
            return "科目四";
        default:
            return "科目X";
    }
}
