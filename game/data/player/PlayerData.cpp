// PlayerData's start: loading or making the save, repairing it against the tables, the order of the
// other initialisations, the registrations, the saving and the reactions to the events it follows.
#include "data/player/PlayerData.h"

#include <algorithm>
#include <utility>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/Item.h"
#include "data/player/PlayerSaveJson.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/AudioManager.h"
#include "screens/main/UITopNotice.h"

namespace {

// Given only to a record made by MakeFirstRunInfo; a loaded save keeps its own Name.
constexpr const char* kFirstRunName = "Korvalen很棒";

// The events the manager follows, in the order it registers for them.
constexpr PEvent kHandledEvents[] = {PEvent::BuyNewCar,
                                     PEvent::StoreLevelUp,
                                     PEvent::PopularityChanged,
                                     PEvent::StaffDataChage,
                                     PEvent::SustainableIncomeDataChanged,
                                     PEvent::UnlockNoticeEvent,
                                     PEvent::SystemUnlocked};

}  // namespace

// Runs in dependency order: first a record must exist, from the save or from first-run values,
// then the steps that read or repair it follow, then the runtime record, the catch-up and the
// registrations. Moving a step up can make it read something not yet built.
void PlayerData::Create() {
    if (mCreated) return;
    // Set before the work starts, so a call made while Create is still running also returns at
    // once.
    mCreated = true;
    Singleton<PlayerData>::Create();
    const bool firstRun = !LoadInfo();
    if (firstRun) MakeFirstRunInfo();
    // From here unlock conditions can read the player; mInfo is set on both paths above.
    ConfigManager::Instance().SetConditionPlayerState(this);
    // Zero or below means never stamped, so a loaded save that has a birth time keeps it.
    if (mInfo->UnixTimeOfBirth <= 0) mInfo->UnixTimeOfBirth = Now();
    AudioManager* audio = AudioManager::Instance();
    audio->SetEnableSound(mInfo->EnableSound);
    audio->SetEnableBGM(mInfo->EnableBGM);
    InitStaffMap();
    RefreshCarMap(false);
    RefreshStaffUnlockMap(false);
    // Must come before the next two calls, which dereference OrnamentMap without testing that it
    // is present.
    RepairRecords();
    DropUnknownOrnaments();
    GrantDefaultOrnaments();
    InitDeliveryOrnaments();
    InitLeafletsCount();
    InitReqairCount();
    RefreshDriveRank();
    if (firstRun) {
        GetNewCar("1001", false);
        GetNewCar("1002", false);
        UnlockNewStudent(1, false);
    }
    // RuntimeInfo() is null up to this line, so code reached by the steps above cannot count on
    // it.
    mRuntimeInfo = std::make_unique<RuntimeProperty>();
    InitTaskInfo();
    CheckOutlineReward();
    RegisterHandlers();
}

// True when a stored text was read. A text that cannot be read is kept under the backup key (it goes
// to storage with the next save, together with the new record) and the run starts as a first run.
bool PlayerData::LoadInfo() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    const std::string text = store.GetString(PLAYER_PROPERTY_SAVE_KEY);
    // An empty text counts as no save: a first run with no backup and no error in the log.
    if (text.empty()) return false;
    // Read into a local record, so a text that fails halfway leaves nothing behind in mInfo.
    auto info = std::make_unique<PlayerProperty>();
    std::string error;
    if (!PlayerSaveJson::Read(text, *info, error)) {
        store.SetString(PLAYER_PROPERTY_BACKUP_KEY, text);
        engine::Log::Error(std::string("PlayerData: the save under \"") + PLAYER_PROPERTY_SAVE_KEY +
                           "\" cannot be read (" + error +
                           "); starting from first-run values, its text is kept under \"" +
                           PLAYER_PROPERTY_BACKUP_KEY + "\"");
        return false;
    }
    mInfo = std::move(info);
    return true;
}

void PlayerData::MakeFirstRunInfo() {
    mInfo = std::make_unique<PlayerProperty>();
    mInfo->Name = kFirstRunName;
    mInfo->Coin = engine::Decimal(GameConst::BORN_BASE_COIN());
    mInfo->Popularity = GameConst::BORN_BASE_POPULARITY();
    mInfo->MinIncome = GameConst::BORN_BASE_MININCOME();
    mInfo->BoostTime = GameConst::MAX_BOOST_TIME();
    mInfo->StoreLevel = 1;
}

// Fills only the parts that are absent, so it serves a fresh record and a loaded save lacking them
// alike, and leaves existing progress alone.
void PlayerData::RepairRecords() {
    if (!mInfo->RankInfo) {
        mInfo->RankInfo = std::make_shared<RankProperty>();
        mInfo->RankInfo->TrainCount = GameConst::DRIVESCHOOLRANK_COUNT();
    }
    if (!mInfo->OrnamentMap) mInfo->OrnamentMap.emplace();
    if (!mInfo->AchievementData) {
        mInfo->AchievementData = std::make_shared<AchievementProperty>();
        mInfo->AchievementData->CurrentAchId = 1;
        // Makes the list present but empty, which differs from the absent state it has by default.
        mInfo->AchievementData->ReachedAchIds.emplace();
        mInfo->AchievementData->AchTaskMap.emplace();
    }
}

// Types the tables no longer know are dropped; the keys are copied first. A table that did not load
// whole knows nothing for sure, so then every saved type stays (and goes to storage unchanged).
void PlayerData::DropUnknownOrnaments() {
    if (!ConfigManager::IsTableWhole<OrnamentCfg>()) {
        if (!mInfo->OrnamentMap->empty()) {
            engine::Log::Warning(
                "PlayerData: the ornament table did not load whole; the saved ornaments are "
                "kept as they are");
        }
        return;
    }
    const std::vector<std::string>& known = ConfigManager::Instance().GetOrnamentTypeList();
    // Erasing from the map while looping over it would upset the iteration, hence the separate key
    // list. With known types A and B and saved types A and C, only C is erased.
    std::vector<std::string> keys;
    for (const auto& [type, state] : *mInfo->OrnamentMap) keys.push_back(type);
    for (const std::string& type : keys) {
        if (std::find(known.begin(), known.end(), type) == known.end()) mInfo->OrnamentMap->erase(type);
    }
}

void PlayerData::GrantDefaultOrnaments() {
    ConfigManager& config = ConfigManager::Instance();
    for (const std::string& type : config.GetOrnamentTypeList()) {
        // The level 1 row alone decides whether a type is owned by default; a type without that
        // row is skipped. The contains test keeps a type already in the save from being granted
        // again, so its levels stay as they were.
        const OrnamentCfg* first = config.GetOrnamentCfg(type, 1);
        if (first && first->IsDefaultOwn == 1 && !mInfo->OrnamentMap->contains(type)) {
            UnlockOrUpgradeOrnament(type, 1, false, true);
        }
    }
}

// OnDispose mirrors these registrations; one added here needs its counterpart there.
void PlayerData::RegisterHandlers() {
    for (PEvent evt : kHandledEvents) {
        PEventSystem::Instance().RegisterEvent(evt, this, engine::Owner::None());
    }
    App* app = App::Instance();
    app->RegisterQuit(UpdateCallback::Bind<&PlayerData::OnAppQuit>(this, engine::Owner::None()));
    app->RegisterPause(PauseCallback::Bind<&PlayerData::OnAppPause>(this, engine::Owner::None()));
    app->RegisterUpdate(UpdateCallback::Bind<&PlayerData::OnUpdate>(this, engine::Owner::None()));
}

void PlayerData::OnDispose() {
    // The other singletons may be gone before this one at shutdown, so each is tested before it is
    // used.
    if (PEventSystem::HasInstance()) PEventSystem::Instance().UnRegisterEvents(this);
    if (App::HasInstance()) {
        App* app = App::Instance();
        app->UnRegisterQuit(UpdateCallback::Bind<&PlayerData::OnAppQuit>(this, engine::Owner::None()));
        app->UnRegisterPause(PauseCallback::Bind<&PlayerData::OnAppPause>(this, engine::Owner::None()));
        app->UnRegisterUpdate(UpdateCallback::Bind<&PlayerData::OnUpdate>(this, engine::Owner::None()));
    }
    // ConfigManager was given a plain pointer to this object, which would dangle after disposal.
    if (ConfigManager::HasInstance()) ConfigManager::Instance().SetConditionPlayerState(nullptr);
}

void PlayerData::SaveInfo() {
    // There is no record before Create, and writing then would have nothing to store.
    if (!mInfo) return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.SetString(PLAYER_PROPERTY_SAVE_KEY, PlayerSaveJson::Write(*mInfo));
    store.Save();
}

void PlayerData::OnSaveOutlineTime() {
    if (!mInfo) return;
    // Stamped before the write, so the stored text carries the moment the player left.
    mInfo->OutlineTimeUnix = Now();
    SaveInfo();
}

// A resume catches up against the record in memory; the save is not read again.
void PlayerData::OnAppPause(bool pause) {
    // Saving on pause covers a process that is ended while paused and never reaches OnAppQuit.
    if (pause) {
        OnSaveOutlineTime();
    } else {
        CheckOutlineReward();
    }
}

void PlayerData::OnAppQuit() {
    OnSaveOutlineTime();
}

// Always answers false.
bool PlayerData::OnEvent(PEvent evt, const PEventInfo& info) {
    const ObjectArray& params = info.param;
    switch (evt) {
        case PEvent::PopularityChanged:
            // Popularity can open cars, staff and students, so all three are checked again, here
            // with broadcasts on, unlike the calls in Create.
            RefreshCarMap(true);
            RefreshStaffUnlockMap(true);
            CheckStudentUnlock();
            break;
        case PEvent::BuyNewCar:
        case PEvent::StoreLevelUp:
            // Conditions can also read owned cars and the store level, so either change may unlock
            // a student.
            CheckStudentUnlock();
            break;
        case PEvent::StaffDataChage:
            if (mRuntimeInfo) mRuntimeInfo->RefreshStaff(true);
            // The first parameter is the staff type; without parameters only the runtime staff is
            // refreshed.
            if (!params.empty()) UpdateRepairCfg(ParamAt<int32_t>(params, 0));
            break;
        case PEvent::SustainableIncomeDataChanged:
            // Needs type, last count and added count in that order; a shorter list is ignored.
            if (params.size() >= 3) {
                RefreshIncomeLimit(ParamAt<int32_t>(params, 0), ParamAt<int32_t>(params, 1),
                                   ParamAt<int32_t>(params, 2));
            }
            break;
        case PEvent::SystemUnlocked:
            if (!params.empty()) OnSystemUnlocked(ParamAt<int32_t>(params, 0));
            break;
        case PEvent::UnlockNoticeEvent:
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // empty list or a foreign parameter adds no notice.
            if (const Item* item = params.empty() ? nullptr : std::any_cast<Item>(&params[0])) {
                UITopNotice::AddNoticeItems(item->type, item->id, item->level);
            }
            break;
        default:
            break;
    }
    return false;
}

void PlayerData::Broadcast(PEvent evt, ObjectArray params) {
    PEventSystem::Instance().BroadcastEvent(evt, this, std::move(params));
}

// The one clock behind the birth and leave stamps above; it needs a living App.
int64_t PlayerData::Now() const {
    return App::Instance()->NowUnixTime();
}
