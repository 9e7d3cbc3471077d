// Fuzzes one design table through the config manager: the input is "Name\n<JSON>" ("Car\n[{...}]"); that
// table is served from the input, the others as shipped. The manager is created and every map built,
// then each record is fetched by its key and every unlock condition is tested and worded once.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "GameSetUp.h"
#include "engine/math/Decimal.h"

using namespace fuzzsupport;

namespace {

const char* const kTables[] = {"Achievement", "BlackManReward", "Car",      "CarLife",       "Dialog",
                               "ExamGame",    "GameConfig",     "Guide",    "GuideTask",     "ObstaclesGame",
                               "Ornament",    "Prop",           "Question", "SignIn",        "Staff",
                               "Store",       "Student",        "System",   "Theatre",       "Turntable",
                               "UnlockCondition"};

// The shipped tables, read once per process.
const std::map<std::string, std::string>& ShippedTables() {
    static const std::map<std::string, std::string> tables = [] {
        std::map<std::string, std::string> read;
        for (const char* name : kTables) read[name] = ReadAll(std::string(DS_ASSETS_DIR) + "/Cfg/" + name + ".json");
        return read;
    }();
    return tables;
}

template <class Map, class Fetch>
void FetchEach(const Map& map, Fetch fetch) {
    for (const auto& [key, record] : map) Require(fetch(key) != nullptr, "a key of a built map finds nothing");
}

void UseSchoolTables(ConfigManager& config) {
    for (const std::string& type : config.GetOrnamentTypeList()) {
        if (const auto* ids = config.GetOrnamentsByType(type)) {
            for (const std::string& id : *ids) config.GetOrnamentCfg(id);
        }
        for (int32_t level = 0; level < 4; ++level) config.GetOrnamentCfg(type, level);
    }
    config.GetOrnamentTypeNames();
    FetchEach(config.StaffCfgMap(), [&](const std::string& id) { return config.GetStaffCfg(id); });
    for (int32_t type : config.StaffTypeMap()) {
        const int32_t top = config.GetStaffMaxLevel(type);
        for (int32_t level = 0; level <= top && level < 64; ++level) config.GetStaffCfgByTypeAndLevel(type, level);
    }
    FetchEach(config.CarLifeCfgMap(), [&](int32_t phase) { return config.GetCarLifeCfg(phase); });
    config.GetMaxCarLifePhase();
    FetchEach(config.CarCfgMap(), [&](const std::string& id) { return config.GetCarCfg(id); });
    FetchEach(config.StudentCfgMap(), [&](int32_t id) { return config.GetStudenCfg(id); });
    config.GetAllStudentIds();
    for (const auto& [id, store] : config.StoreCfgMap()) config.GetStoreCfg(id / 1000, store.Level);
    FetchEach(config.PropCfgMap(), [&](int32_t id) { return config.GetPropCfg(id); });
    FetchEach(config.SystemCfgMap(), [&](int32_t id) { return config.GetSystemCfg(id); });
}

void UseContentTables(ConfigManager& config) {
    for (int32_t id : config.GetAllTheatreIdList()) {
        config.GetTheatreCfg(id);
        config.GetTheatreCGList(id);
    }
    config.GetCommonTheatreIdList();
    FetchEach(config.GuideDataMap(), [&](int32_t id) { return config.GetGuideDataById(id); });
    for (int32_t level = 0; level < 8; ++level) config.GetBlackManRewardCfg(level, level * 100);
    FetchEach(config.GuideTaskMap(), [&](int32_t id) { return config.GetGuideTaskCfg(id); });
    FetchEach(config.DialogCfgMap(), [&](int32_t id) { return config.GetDialogGroup(id); });
    FetchEach(config.ExamGameCfgMap(), [&](int32_t id) { return config.GetExamGameCfg(id); });
    config.GetExamGameIds();
    FetchEach(config.QuestionCfgMap(), [&](int32_t subject) { return config.GetQuestionList(subject); });
    config.GetRandomObstaclesGameCfg();
    FetchEach(config.SignInCfgMap(), [&](int32_t day) { return config.GetSignInCfg(day); });
    for (const auto& [level, tasks] : config.AchievementCfgMap()) {
        for (const AchievementCfg& task : tasks) config.GetAchievementTaskData(level, task.TaskID);
    }
    FetchEach(config.TurntableCfgMap(), [&](int32_t level) { return config.GetTurntableCfgs(level); });
}

void UseConditionsAndConfig(ConfigManager& config) {
    for (const auto& [id, condition] : config.UnlockConditionMap()) {
        config.IsReachCondition(id);
        config.GetUnReachConditions(id);
        config.GetUnReachConditionString(id);
        config.GetConditionString(id);
    }
    for (const auto& [key, row] : config.GameConfigCfgMap()) {
        config.GetIntGameConfig(key, 0);
        config.GetFloatGameConfig(key, 0.0f);
        config.GetStringGameConfig(key, "");
        config.GetGameConfigIntArray(key);
        config.GetGameConfigFloatArray(key);
        config.GetGameConfigStringArray(key);
    }
    config.FormatNumber(engine::Decimal(123456789), 3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    ShippedTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string name(TakeLine(rest));
    if (!ShippedTables().contains(name)) return -1;  // not a table: not kept in the corpus
    const std::string text(rest);
    GameSetUp game;  // for the seeded random draws; it also drops the manager and the loader again
    DataManager::CustomLoader = [&](const std::string& table) {
        if (table == name) return text;
        auto it = ShippedTables().find(table);
        return it == ShippedTables().end() ? std::string() : it->second;
    };
    ConfigManager& config = ConfigManager::Instance();
    config.Create();
    UseSchoolTables(config);
    UseContentTables(config);
    UseConditionsAndConfig(config);
    return 0;
}
