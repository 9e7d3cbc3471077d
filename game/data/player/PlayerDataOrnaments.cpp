// PlayerData: ornaments (levels offered, owned, handed over and in use), their deliveries and the
// batch use with its smoke in the scene. A delivery is handed over one per frame, soonest first.
// Mended: a use routine ends only its own task, so a second batch of the same ornament is not cut short
// by the first one's end; a smoke that does not load is skipped.
#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/Item.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "simulation/world/Map.h"

namespace {

constexpr const char* kSmokePath = "Map/Effect/bornSmoke";
constexpr float kUseDelay = 0.3f;

// A list that was never created counts as empty.
bool Holds(const std::optional<std::vector<int32_t>>& list, int32_t level) {
    return list && std::find(list->begin(), list->end(), level) != list->end();
}

// Removes the first match only. That is enough because the code that fills the offered and
// handed-over lists tests Holds before it adds a level.
void Remove(std::optional<std::vector<int32_t>>& list, int32_t level) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), level);
    if (it != list->end()) list->erase(it);
}

// The ground-level types change without smoke.
bool UsesWithoutSmoke(const std::string& type) {
    return type == "house" || type == "ground" || type == "runway";
}

// Must stay a strict comparison, as the sort requires. Together with stable_sort it leaves
// deliveries with the same time in their earlier order.
bool EarlierDue(const std::shared_ptr<DeliveryProperty>& a, const std::shared_ptr<DeliveryProperty>& b) {
    return a->DeliveryTime < b->DeliveryTime;
}

}  // namespace

OrnamentProperty* PlayerData::GetOrnamentProperty(const std::string& type) const {
    if (!mInfo || !mInfo->OrnamentMap) return nullptr;
    auto* state = mInfo->OrnamentMap->Get(type);
    return state ? state->get() : nullptr;
}

bool PlayerData::IsReachOrnamentLevel(const std::string& type, int32_t level) const {
    const OrnamentProperty* state = GetOrnamentProperty(type);
    return state && Holds(state->OwnLevels, level);
}

// Counts ornament types that own this very level; a type that owns only level 3 does not count for
// level 2.
int32_t PlayerData::GetAllReachOrnamentLevel(int32_t level) const {
    if (!mInfo || !mInfo->OrnamentMap) return 0;
    int32_t count = 0;
    for (const auto& [type, state] : *mInfo->OrnamentMap) count += Holds(state->OwnLevels, level) ? 1 : 0;
    return count;
}

// Rebuilds a member map on each call, so the reference returned earlier shows the new content
// afterwards. The count takes in every type owning the level, the map only those not using it: if
// three types own level 2 and one uses it, the count is 3 and the map has 2 entries, with values
// such as "house_2".
const engine::OrderedMap<std::string, std::string>& PlayerData::GetOwnOrnamentByLevel(int32_t level) {
    mOwnOramentMap.clear();
    mAllReachOrnamentLevelCount = 0;
    if (!mInfo || !mInfo->OrnamentMap) return mOwnOramentMap;
    for (const auto& [type, state] : *mInfo->OrnamentMap) {
        if (!Holds(state->OwnLevels, level)) continue;
        ++mAllReachOrnamentLevelCount;
        if (state->UsingLevel != level)
            mOwnOramentMap.insert_or_assign(type, engine::Format("{0}_{1}", type, level));
    }
    return mOwnOramentMap;
}

// A level already owned reports no purchase but still counts the task and offers the next level.
void PlayerData::UnlockOrUpgradeOrnament(const std::string& type, int32_t level, bool isNeedBrocast,
                                         bool isFirst) {
    if (!mInfo) return;
    if (!mInfo->OrnamentMap) mInfo->OrnamentMap.emplace();
    auto [slot, added] = mInfo->OrnamentMap->try_emplace(type);
    if (added) {
        slot->second = std::make_shared<OrnamentProperty>();
        slot->second->RootName = type;
    }
    const std::shared_ptr<OrnamentProperty> state = slot->second;  // the map may grow during the calls below
    // Only a first ornament is put to use and adds its income here; otherwise the level in use
    // stays until UseOrnament changes it.
    if (isFirst) {
        InitIncome(type, level);
        state->UsingLevel = level;
    }
    if (!state->OwnLevels) state->OwnLevels.emplace();
    if (!Holds(state->OwnLevels, level)) {
        state->OwnLevels->push_back(level);
        SDKProcessor::Instance().ReportEvent(QirnEvents::purchase::decoration, false,
                                             engine::Format("类型【{0}】等级【{1}】", type, level));
    }
    UpdateTask(TaskType::GetOrnamentCount, 1, {});
    if (isNeedBrocast) Broadcast(PEvent::BuyNewOrnament);
    // The level is owned now, so it is no longer on offer. The code below then offers level + 1,
    // provided that row exists and its condition holds.
    Remove(state->NewLevel, level);
    mCfg = ConfigManager::Instance().GetOrnamentCfg(type, level + 1);
    if (!mCfg || !ConfigManager::Instance().IsReachCondition(mCfg->UnlockCondition)) return;
    if (!state->NewLevel) state->NewLevel.emplace();
    // A next level already on offer is not announced again. The notice below does not depend on
    // isNeedBrocast.
    if (Holds(state->NewLevel, level + 1)) return;
    state->NewLevel->push_back(level + 1);
    Broadcast(PEvent::UnlockNoticeEvent, {Item{ItemType::Ornament, mCfg->ID, mCfg->Level}});
}

// A level not owned leaves the one in use, and is still cleared from the offered and handed-over lists.
void PlayerData::UseOrnament(const std::string& type, int32_t level) {
    OrnamentProperty* state = GetOrnamentProperty(type);
    if (!state) return;
    if (Holds(state->OwnLevels, level)) {
        // Set before the map refresh, so the refresh can read the new level. Without a current map
        // the choice is still stored.
        state->UsingLevel = level;
        UpdateTask(TaskType::UseOrnament, 0, {});
        if (Map* map = Map::Current()) map->RefreshOrnament(type);
    }
    Remove(state->NewLevel, level);
    Remove(state->RedLevel, level);
}

// Routines of an earlier batch that still run are forgotten, not stopped. Ids the table lacks are skipped.
void PlayerData::BatchUseOrnament(const std::vector<std::string>& ids) {
    mUseTaskMap.clear();
    for (const std::string& id : ids) {
        const OrnamentCfg* row = ConfigManager::Instance().GetOrnamentCfg(id);
        if (!row) continue;
        // The routine needs its own task, which exists only once CreateTask has received the
        // routine. This shared box is passed in empty and filled right after; the routine reads it
        // only near its end.
        auto self = std::make_shared<std::weak_ptr<Task>>();  // weak: the task owns the routine
        TaskPtr task = TaskManager::Instance()->CreateTask(
            engine::Owner::None(), UseOrnamentRoutine(row->RootName, row->Level, row->ID, self), true, false);
        *self = task;
        // An id repeated in the batch replaces its earlier entry, while the earlier task is left
        // to run.
        mUseTaskMap.insert_or_assign(row->ID, task);
    }
}

// The texts are taken by value because the routine outlives the call that made it, and references
// could be dangling when it resumes.
engine::Routine PlayerData::UseOrnamentRoutine(std::string type, int32_t level, std::string id,
                                               std::shared_ptr<std::weak_ptr<Task>> self) {
    co_yield engine::WaitForSeconds{kUseDelay};
    if (UsesWithoutSmoke(type)) {
        UseOrnament(type, level);
        co_yield nullptr;
        co_return;
    }
    Map* map = Map::Current();
    engine::Transform* root = map ? map->GetOrnamentRoot(type) : nullptr;
    _ornamentRoot = root;
    std::vector<engine::Ref<ParticlePoolService>> smokes;
    auto addSmoke = [&](glm::vec3 localPosition, bool resetScale) {
        // Without a map or an ornament root there is no smoke, but the ornament is still changed
        // below.
        ParticlePoolService* smoke =
            root ? SceneObjectManager::Instance().AddEffect(kSmokePath, root, false, false) : nullptr;
        if (!smoke) return;
        smoke->sceneObject()->transform().SetLocalPosition(localPosition);
        if (resetScale) smoke->sceneObject()->transform().SetLocalScale(glm::vec3(1.0f));
        smoke->Play();
        smokes.emplace_back(smoke);
    };
    if (type == "trafficecone") {
        addSmoke({4.5f, -2.8f, -2.8f}, false);
        addSmoke({-5.0f, -2.8f, 2.0f}, false);
    } else {
        addSmoke({0.0f, 1.0f, 0.0f}, true);
    }
    // The change happens once the smoke has been started and before the wait, so the new ornament
    // is in place while the smoke plays.
    UseOrnament(type, level);
    // The first smoke sets the waiting time for all of them; with none the wait is 0 and the loop
    // is skipped. A duration of 0.05 s at 0.02 s per frame takes three frames: 0.03, 0.01, then
    // below zero.
    float remaining = smokes.empty() || !smokes.front() ? 0.0f : smokes.front()->Duration();
    while (remaining > 0.0f) {
        remaining -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    for (auto& smoke : smokes) {
        // Tested again because a smoke may have gone during the wait.
        if (ParticlePoolService* alive = smoke.Get()) alive->StopAndDestroy();
    }
    TaskPtr* stored = mUseTaskMap.Get(id);
    const TaskPtr mine = self->lock();
    // By now the id may belong to a later batch's task, so only an entry that is this very task is
    // erased. Holding mine keeps the task alive after the map lets go of it, so Stop can still be
    // called.
    if (stored && *stored && *stored == mine && mine->Running()) {
        mUseTaskMap.erase(id);
        mine->Stop();
    }
}

// The ornament is owned from the moment of ordering; the delivery only delays its handing over.
// The unlock comes first because it creates the record that the delivery is stored in. With zero
// or negative seconds nothing more than the unlock happens.
void PlayerData::SetOrnamentDeliveryTime(const std::string& type, int32_t level, float seconds) {
    if (!mInfo) return;
    UnlockOrUpgradeOrnament(type, level, true, false);
    if (seconds <= 0.0f) return;
    OrnamentProperty* state = GetOrnamentProperty(type);
    if (!state) return;
    if (!state->DeliveryTimeDatas) state->DeliveryTimeDatas.emplace();
    // One delivery per level: ordering a level that is still pending keeps the first due time.
    auto [slot, added] = state->DeliveryTimeDatas->try_emplace(std::to_string(level));
    if (added) {
        slot->second = std::make_shared<DeliveryProperty>(
            DeliveryProperty{level, Now() + saturating::Truncate<int64_t>(seconds), type});
    }
    const std::shared_ptr<DeliveryProperty> delivery = slot->second;
    if (std::find(mDeliveryOrnaments.begin(), mDeliveryOrnaments.end(), delivery) != mDeliveryOrnaments.end())
        return;
    mDeliveryOrnaments.push_back(delivery);
    std::stable_sort(mDeliveryOrnaments.begin(), mDeliveryOrnaments.end(), EarlierDue);
    // Sorting may have moved entries, so the countdown cursor has to start from the front again.
    mTempIndex = 0;
    Broadcast(PEvent::AddOrnamentDelivery);
}

// No notice at start: an overdue delivery shows only in this run's delivery window and leaves the save.
void PlayerData::InitDeliveryOrnaments() {
    mDeliveryOrnaments.clear();
    mReachRedLevels.clear();
    mReachLevel.clear();
    if (!mInfo || !mInfo->OrnamentMap) return;
    const int64_t now = Now();
    for (const auto& [type, state] : *mInfo->OrnamentMap) {
        if (!state->DeliveryTimeDatas) state->DeliveryTimeDatas.emplace();
        // Keys are gathered first and erased after the loop, as erasing during it would disturb
        // the iteration.
        std::vector<std::string> overdue;
        for (const auto& [key, delivery] : *state->DeliveryTimeDatas) {
            // Strictly earlier, unlike the test in UpdateDeliveryOrnaments. With now at 1000, a
            // delivery due at 999 is overdue, while one due at 1000 stays pending and is handed
            // over with a notice by the next update.
            if (delivery->DeliveryTime < now) {
                mReachRedLevels.push_back(delivery);
                overdue.push_back(key);
            } else {
                mDeliveryOrnaments.push_back(delivery);
            }
        }
        for (const std::string& key : overdue) state->DeliveryTimeDatas->erase(key);
    }
    std::stable_sort(mDeliveryOrnaments.begin(), mDeliveryOrnaments.end(), EarlierDue);
}

void PlayerData::UpdateDeliveryOrnaments() {
    if (mDeliveryOrnaments.empty()) return;
    const int64_t now = Now();
    // The list is sorted by time, so the first match is the soonest. One call handles one
    // delivery: three due at once take three calls.
    auto due = std::find_if(mDeliveryOrnaments.begin(), mDeliveryOrnaments.end(),
                            [now](const auto& d) { return d->DeliveryTime <= now; });
    if (due == mDeliveryOrnaments.end()) return;
    // Tells the handlers which list position is being handed over; it goes back to -1 at the end.
    mRecord = static_cast<int32_t>(due - mDeliveryOrnaments.begin());
    const std::shared_ptr<DeliveryProperty> delivery = *due;  // the notice's handlers may change the list
    mOcfg = ConfigManager::Instance().GetOrnamentCfg(delivery->RootName, delivery->Level);
    if (mOcfg) Broadcast(PEvent::UnlockNoticeEvent, {Item{ItemType::Ornament, mOcfg->ID, mOcfg->Level}});
    if (OrnamentProperty* state = GetOrnamentProperty(delivery->RootName)) {
        // Marks the level as handed over until UseOrnament clears it. Dropping the pending record
        // next makes IsInDeliveryOrnament answer false from here on.
        if (!state->RedLevel) state->RedLevel.emplace();
        if (!Holds(state->RedLevel, delivery->Level)) state->RedLevel->push_back(delivery->Level);
        if (state->DeliveryTimeDatas) state->DeliveryTimeDatas->erase(std::to_string(delivery->Level));
    }
    mReachRedLevels.push_back(delivery);
    // Erased by value and not through the iterator found above, which is no longer valid if a
    // handler changed the list.
    std::erase(mDeliveryOrnaments, delivery);
    mTempIndex = 0;
    Broadcast(PEvent::DeliveryOrnament);
    mRecord = -1;
}

// The soonest pending delivery not yet due; the cursor only moves forward until the list changes.
std::shared_ptr<DeliveryProperty> PlayerData::GetCoutDownDeliveryProperty() {
    mCoutDownDeliveryProperty = nullptr;
    if (mTempIndex >= mDeliveryOrnaments.size()) return nullptr;
    const int64_t now = Now();
    // With now at 100 and due times 90, 100 and 130, the cursor stops at the third. The skipped
    // ones stay in the list for UpdateDeliveryOrnaments, whose hand-over resets the cursor.
    while (mTempIndex < mDeliveryOrnaments.size() && now >= mDeliveryOrnaments[mTempIndex]->DeliveryTime) {
        ++mTempIndex;
    }
    if (mTempIndex < mDeliveryOrnaments.size()) mCoutDownDeliveryProperty = mDeliveryOrnaments[mTempIndex];
    return mCoutDownDeliveryProperty;
}

// True only while the delivery is pending. The level is already owned during that time, so
// IsReachOrnamentLevel cannot tell the two states apart.
bool PlayerData::IsInDeliveryOrnament(const std::string& type, int32_t level) const {
    const OrnamentProperty* state = GetOrnamentProperty(type);
    return state && state->DeliveryTimeDatas && state->DeliveryTimeDatas->contains(std::to_string(level));
}
