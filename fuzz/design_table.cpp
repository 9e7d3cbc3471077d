// Fuzzes one design table through the config manager: the input is "Name\n<JSON>" ("Car\n[{...}]"); that
// table is served from the input, the others as shipped. The manager is created, the table's maps are
// built and each record fetched by its key, then every unlock condition is tested and worded once.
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

void UseOrnaments(ConfigManager& config) {
    for (const std::string& type : config.GetOrnamentTypeList()) {
        if (const auto* ids = config.GetOrnamentsByType(type)) {
            for (const std::string& id : *ids) Require(config.GetOrnamentCfg(id) != nullptr, "a listed ornament is missing");
        }
        for (int32_t level = 0; level < 4; ++level) config.GetOrnamentCfg(type, level);
    }
    config.GetOrnamentTypeNames();
}

void UseStaff(ConfigManager& config) {
    FetchEach(config.StaffCfgMap(), [&](const std::string& id) { return config.GetStaffCfg(id); });
    for (int32_t type : config.StaffTypeMap()) {
        const int32_t top = config.GetStaffMaxLevel(type);
        for (int32_t level = 0; level <= top && level < 64; ++level) config.GetStaffCfgByTypeAndLevel(type, level);
    }
}

void UseTheatre(ConfigManager& config) {
    for (int32_t id : config.GetAllTheatreIdList()) {
        config.GetTheatreCfg(id);
        config.GetTheatreCGList(id);
    }
    config.GetCommonTheatreIdList();
}

void UseAchievements(ConfigManager& config) {
    for (const auto& [level, tasks] : config.AchievementCfgMap()) {
        for (const AchievementCfg& task : tasks) config.GetAchievementTaskData(level, task.TaskID);
    }
}

void UseConditions(ConfigManager& config) {
    for (const auto& [id, condition] : config.UnlockConditionMap()) {
        config.IsReachCondition(id);
        config.GetUnReachConditions(id);
        config.GetUnReachConditionString(id);
        config.GetConditionString(id);
    }
}

void UseGameConfig(ConfigManager& config) {
    for (const auto& [key, row] : config.GameConfigCfgMap()) {
        config.GetIntGameConfig(key, 0);
        config.GetFloatGameConfig(key, 0.0f);
        config.GetStringGameConfig(key, "");
        config.GetGameConfigIntArray(key);
        config.GetGameConfigFloatArray(key);
        config.GetGameConfigStringArray(key);
    }
}

using Use = void (*)(ConfigManager&);

// The first use of each table: its maps built and every record fetched by its key. Only the fuzzed
// table's use runs (with the conditions, which read several tables), so the big unrelated tables are
// not parsed on every input.
const std::map<std::string, Use>& Uses() {
    static const std::map<std::string, Use> uses = {
        {"Achievement", UseAchievements},
        {"BlackManReward",
         [](ConfigManager& c) {
             for (int32_t level = 0; level < 8; ++level) c.GetBlackManRewardCfg(level, level * 100);
         }},
        {"Car", [](ConfigManager& c) { FetchEach(c.CarCfgMap(), [&](const std::string& id) { return c.GetCarCfg(id); }); }},
        {"CarLife",
         [](ConfigManager& c) {
             FetchEach(c.CarLifeCfgMap(), [&](int32_t phase) { return c.GetCarLifeCfg(phase); });
             c.GetMaxCarLifePhase();
         }},
        {"Dialog", [](ConfigManager& c) { FetchEach(c.DialogCfgMap(), [&](int32_t id) { return c.GetDialogGroup(id); }); }},
        {"ExamGame",
         [](ConfigManager& c) {
             FetchEach(c.ExamGameCfgMap(), [&](int32_t id) { return c.GetExamGameCfg(id); });
             c.GetExamGameIds();
         }},
        {"GameConfig", UseGameConfig},
        {"Guide", [](ConfigManager& c) { FetchEach(c.GuideDataMap(), [&](int32_t id) { return c.GetGuideDataById(id); }); }},
        {"GuideTask", [](ConfigManager& c) { FetchEach(c.GuideTaskMap(), [&](int32_t id) { return c.GetGuideTaskCfg(id); }); }},
        {"ObstaclesGame",
         [](ConfigManager& c) {
             c.ObstaclesGameMap();
             c.GetRandomObstaclesGameCfg();
         }},
        {"Ornament", UseOrnaments},
        {"Prop", [](ConfigManager& c) { FetchEach(c.PropCfgMap(), [&](int32_t id) { return c.GetPropCfg(id); }); }},
        {"Question",
         [](ConfigManager& c) { FetchEach(c.QuestionCfgMap(), [&](int32_t subject) { return c.GetQuestionList(subject); }); }},
        {"SignIn", [](ConfigManager& c) { FetchEach(c.SignInCfgMap(), [&](int32_t day) { return c.GetSignInCfg(day); }); }},
        {"Staff", UseStaff},
        {"Store",
         [](ConfigManager& c) {
             for (const auto& [id, store] : c.StoreCfgMap()) c.GetStoreCfg(id / 1000, store.Level);
         }},
        {"Student",
         [](ConfigManager& c) {
             FetchEach(c.StudentCfgMap(), [&](int32_t id) { return c.GetStudenCfg(id); });
             c.GetAllStudentIds();
         }},
        {"System", [](ConfigManager& c) { FetchEach(c.SystemCfgMap(), [&](int32_t id) { return c.GetSystemCfg(id); }); }},
        {"Theatre", UseTheatre},
        // Store levels start at 1: a group at level 0 or below (a row without one) is never answered.
        {"Turntable",
         [](ConfigManager& c) {
             for (const auto& [level, slots] : c.TurntableCfgMap()) c.GetTurntableCfgs(level);
         }},
        {"UnlockCondition", UseConditions},
    };
    return uses;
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
    Uses().at(name)(config);
    UseConditions(config);
    config.FormatNumber(engine::Decimal(123456789), 3);
    return 0;
}
