// A car's accident: the escalating steps with their effects and popularity losses, the saved step, the
// choice of the repair story and the end of the accident.
#include "simulation/cars/Car.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "framework/core/PEventSystem.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "simulation/cars/CarClickItem.h"
#include "simulation/staff/Teacher.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

namespace {
constexpr int32_t kAccidentStoreType = 1;
}

// The running routine is stopped first, since two of them would both advance mTimer and
// mAccidentPhase and charge losses twice.
void Car::StartAccident(int32_t startPhase, const std::string& failAnim) {
    StopTask(mAccidentTask);
    mAccidentTask = TaskManager::Instance()->CreateTask(this, AccidentProcess(startPhase, failAnim), true);
}

void Car::TriggerAccident() {
    mAccidentPhase = 0;
    StartAccident(0, mFailedAnim);
}

// Runs the steps from startPhase until the effects list is used up. failAnim is taken by value
// because the routine outlives the call across its yields: CarCenter passes a temporary string,
// and a reference to it would dangle.
engine::Routine Car::AccidentProcess(int32_t startPhase, std::string failAnim) {
    mAccidentPhase = startPhase;
    mFailedAnim = failAnim;
    if (engine::Animator* anim = mAnimator.Get())
        if (!failAnim.empty()) anim->Play(failAnim, 0, 1.0f);
    // Only the first start waits a frame and makes the smoke. If loading fails the mark stays
    // empty, and the next start tries again.
    if (!mAccidentMark) {
        co_yield nullptr;
        engine::SceneObject* smoke = SceneObjectManager::Instance().GetObject("Map/Effect/excSmoke", "", true, false, 4, 4);
        if (smoke) {
            BehaviourExtend::SetRoot(smoke, &transform(), true);
            smoke->transform().SetPosition(GetCarPosition());
        }
        mAccidentMark = smoke;
    }
    // Must follow the assignment of mFailedAnim, which GetFailedPhase parses. Phase 0 means no
    // number was found and is not listed; BeforeCompleted takes a listed phase off again.
    const int32_t failedPhase = GetFailedPhase();
    if (failedPhase > 0) PlayerData::Instance().RuntimeInfo()->HandleAccidentPhaseList(true, failedPhase);
    const auto& times = GameConst::ACCIDENT_TIMES();
    const auto& effects = GameConst::ACCIDENT_EFFECTS();
    while (true) {
        // The effects list sets the number of steps: with three effects, phases 0, 1 and 2 run and
        // phase 3 ends the routine. This check also guards the unchecked index in
        // BeginAccidentStep.
        if (mAccidentPhase < 0 || static_cast<size_t>(mAccidentPhase) >= effects.size()) {
            co_yield nullptr;
            co_return;
        }
        BeginAccidentStep(failAnim);
        const size_t step = static_cast<size_t>(mAccidentPhase);
        // A step without a configured time lasts 0 seconds, so it ends on its first pass without
        // yielding.
        const float stepTime = step < times.size() ? static_cast<float>(times[step]) : 0.0f;
        while (true) {
            mIsAccidentNow = true;
            mTimer += engine::Time::deltaTime();
            if (mTimer >= ACCIDENT_EFFECT_OVERLAP) {
                if (ParticlePoolService* previous = mAccidentTempPPS.Get()) previous->StopAndDestroy();
                mAccidentTempPPS = {};
            }
            // Leaving without a yield starts the next step in the same frame. Time over the limit
            // is dropped: at 5.02 of 5 seconds, the next step still starts from 0.
            if (mTimer >= stepTime) break;
            co_yield nullptr;
        }
        EndAccidentStep();
    }
}

// Needs mAccidentPhase to be a valid index into ACCIDENT_EFFECTS; the caller checks it.
void Car::BeginAccidentStep(const std::string& failAnim) {
    if (Teacher* teacher = AttachTeacher()) teacher->SetAccidentPhase(mAccidentPhase, failAnim);
    mTimer = 0.0f;
    // The current effect moves to the overlap slot. A step shorter than the overlap can leave an
    // older effect there, which must be destroyed before its reference is overwritten or it would
    // play on with nothing to stop it.
    if (mAccidentPPS) {
        if (ParticlePoolService* previous = mAccidentTempPPS.Get()) previous->StopAndDestroy();
        mAccidentTempPPS = mAccidentPPS;
    }
    const std::string& name = GameConst::ACCIDENT_EFFECTS()[static_cast<size_t>(mAccidentPhase)];
    engine::Transform* root = mCarObj ? &mCarObj->transform() : &transform();
    ParticlePoolService* effect = SceneObjectManager::Instance().AddEffect("Map/Effect/" + name, root, true, true);
    mAccidentPPS = effect;
    if (effect) effect->Play();
}

// The phase is raised before the loss is looked up, so the end of step 0 charges entry 1. With
// losses {0, 5, 10}, steps 0 and 1 cost 5 and 10, and the end of step 2 finds no entry and costs
// nothing.
void Car::EndAccidentStep() {
    ++mAccidentPhase;
    PlayerData& player = PlayerData::Instance();
    // Looked up at every step end, so a store level gained during the accident counts from the
    // next loss.
    mCurStoreCfg = ConfigManager::Instance().GetStoreCfg(kAccidentStoreType, player.Info()->StoreLevel);
    if (mCurStoreCfg == nullptr) return;
    const auto& punishments = mCurStoreCfg->AccidentPunishment;
    if (static_cast<size_t>(mAccidentPhase) >= punishments.size()) return;
    const int32_t loss = punishments[static_cast<size_t>(mAccidentPhase)];
    // The loss is applied before the main screen is looked up; without that screen, only the
    // visual effect and the event sent from its callback are skipped.
    player.ChangedPopularity(-loss, false, false);
    IUIMain* main = UIMainLink::Get();
    if (main == nullptr) return;
    engine::Transform* from = mCarObj ? &mCarObj->transform() : &transform();
    // The callback may run after the car is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<Car> self(this);
    main->ShowPickUpEffect(EAssetsBoundsType::Popularity, {from}, engine::Decimal(-loss), [self] {
        if (Car* car = self.Get()) PEventSystem::Instance().BroadcastEvent(PEvent::PopularityChanged, car);
    });
}

// Returns 0 both for an empty name and for one without a number; callers treat 0 as no phase.
int32_t Car::GetFailedPhase() const {
    int32_t phase = 0;
    if (mFailedAnim.empty() || !GameUtils::ExtractNumberFromString(mFailedAnim, phase)) return 0;
    return phase;
}

// Adds the full times of the finished steps to the time in the running one. With times {10, 20,
// 30}, phase 2 and mTimer 4, the result is 10 + 20 + 4 = 34.
float Car::GetAccidentTime() {
    const auto& times = GameConst::ACCIDENT_TIMES();
    float total = mTimer;
    for (int32_t i = 0; i < mAccidentPhase && static_cast<size_t>(i) < times.size(); ++i)
        total += static_cast<float>(times[static_cast<size_t>(i)]);
    mAccidentAllTime = total;
    return total;
}

// Picks at random among the ids not yet completed. When none is left, mTheatreId keeps its value,
// which lets DoRepair see that it must try another source.
void Car::CalTheatreId(const std::vector<int32_t>& ids) {
    mTheatreIdList.clear();
    for (int32_t id : ids)
        if (!PlayerData::Instance().IsTheatreCompleted(id)) mTheatreIdList.push_back(id);
    if (mTheatreIdList.empty()) return;
    const int32_t pick = SimRandom::Instance().Range(0, static_cast<int32_t>(mTheatreIdList.size()));
    mTheatreId = mTheatreIdList[static_cast<size_t>(pick)];
}

void Car::DoRepair() {
    PlayerData& player = PlayerData::Instance();
    ConfigManager& config = ConfigManager::Instance();
    // Cleared so that the story of an earlier repair cannot pass for a fresh choice.
    mTheatreId = -1;
    Teacher* teacher = AttachTeacher();
    StaffProperty* record = teacher ? player.GetStaffProperty(teacher->Type()) : nullptr;
    if (record && record->TheatreId > 0) mTheatreId = record->TheatreId;
    if (mCfg && !mCfg->AttachTheatreID.empty()) CalTheatreId(mCfg->AttachTheatreID);
    const CarLifeCfg* phaseRow = config.GetCarLifeCfg(GetFailedPhase());
    // From here on a source is tried only while no story is set: first the failed phase's list,
    // then the common one.
    if (mTheatreId <= 0 && phaseRow && !phaseRow->AttachTheatreID.empty()) CalTheatreId(phaseRow->AttachTheatreID);
    const std::vector<int32_t>& common = config.GetCommonTheatreIdList();
    if (mTheatreId <= 0) CalTheatreId(common);
    // With every common story completed, one of them is repeated so that the car can still be
    // repaired.
    if (mTheatreId <= 0 && !common.empty())
        mTheatreId = common[static_cast<size_t>(SimRandom::Instance().Range(0, static_cast<int32_t>(common.size())))];
    if (mTheatreId <= 0) {
        LogUtil::LogError("剧场ID找不到配置表，请检查");
        return;
    }
    // Kept in the staff record, where the next DoRepair looks first. Without a teacher there is no
    // record and the choice is not kept.
    if (record) record->TheatreId = mTheatreId;
    OnOpenTheatreView();
}

void Car::OnOpenTheatreView() {
    PlayerData::Instance().RuntimeInfo()->OpenedTheatreList.push_back(mTheatreId);
    BaseUI* theatre = UIManager::Instance().AddView("UITheatre");
    if (theatre == nullptr) return;
    theatre->Init();
    theatre->Show({engine::Ref<Car>(this), mTheatreId});
}

// The routine is stopped before the effects are destroyed, otherwise its next step could create a
// new one. Emptying the mark lets a later accident make new smoke. The accident flag and phase are
// left alone.
void Car::ClearAccidentEffect() {
    StopTask(mAccidentTask);
    if (ParticlePoolService* effect = mAccidentPPS.Get()) effect->StopAndDestroy();
    if (ParticlePoolService* effect = mAccidentTempPPS.Get()) effect->StopAndDestroy();
    mAccidentPPS = {};
    mAccidentTempPPS = {};
    SceneObjectManager::Instance().DestroyObject(mAccidentMark.Get(), true, false);
    mAccidentMark = {};
}

// The repair is ordered: the accident routine ends here (its effects stay until the repairman clears
// them), so no further step is charged or saved while the car waits for the repairman.
void Car::BeforeCompleted() {
    StopTask(mAccidentTask);
    const int32_t failedPhase = GetFailedPhase();
    if (failedPhase > 0) PlayerData::Instance().RuntimeInfo()->HandleAccidentPhaseList(false, failedPhase);
    if (CarClickItem* item = mCarClickItem.Get())
        if (item->IsShow()) item->Hide();
    // From here a tap on the car asks for gossip instead of repair, and the click row follows the
    // car again.
    mIsAccidentNow = false;
    // -1 lies outside the step range, where 0 is already a real step, so it can stand for no
    // accident.
    if (Teacher* teacher = AttachTeacher()) teacher->SetAccidentPhase(-1, "");
}

// Repeats BeforeCompleted, so the accident state is also closed when nobody called that first,
// then reports the car's task as not successful.
void Car::RepairCompleted() {
    BeforeCompleted();
    OnCarTaskCompleted(false);
}
