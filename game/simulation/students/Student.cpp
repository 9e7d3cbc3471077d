// A student: its figure, its machine of seven states, its target car and its three drops.
#include "simulation/students/Student.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/core/Layers.h"
#include "engine/serial/Json.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/cars/Car.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/STDBeforeSub1State.h"
#include "simulation/students/STDBeforeSub23State.h"
#include "simulation/students/STDBornState.h"
#include "simulation/students/STDNotSuitOutSchoolState.h"
#include "simulation/students/STDOnSub1State.h"
#include "simulation/students/STDOnSub23State.h"
#include "simulation/students/STDOutSchoolState.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

namespace {
// Turns a pooled object into a student of a given kind and runs it until it leaves. SetData looks
// up the kind, swaps the figure and calls Born, which builds a new state machine and picks the
// target car. From then on callers move the student through ChangedState, LateUpdate drives the
// current state, and the drop methods pay out by the target car's config row. A missing figure or
// car row makes the methods that need it return without effect.
constexpr int32_t kSignInDropPoint = 1;
constexpr int32_t kSetOutDropPoint = 2;
}  // namespace

Car* Student::AttachCar() const { return mAttachCar.Get(); }
Teacher* Student::AttachTeacher() const { return mAttachTeacher.Get(); }

// mIsNotSuit and mCfg are set before Born, since ChooseTargetCar reads both. An id with no row
// still gives a working student, without a figure and with a target drawn from the cars the player
// owns.
void Student::SetData(int32_t id, bool isNotSuit) {
    mIsNotSuit = isNotSuit;
    mId = id;
    mCfg = ConfigManager::Instance().GetStudenCfg(id);
    if (mCfg == nullptr) LogUtil::LogError("Student {0}: no row in the Student table", id);
    SetModel(mCfg ? mCfg->ModelPath : std::string());
    Born();
}

void Student::SetModel(const std::string& path) {
    // A student reborn as the same kind keeps its figure. An empty path never counts as the same,
    // so it goes on to remove the figure.
    if (!mModelPath.empty() && mModelPath == path) return;
    if (engine::SkeletonFigure* old = mSkelvane.Get())
        SceneObjectManager::Instance().DestroyObject(old->sceneObject(), true, false);
    mSkelvane = {};
    // Forgotten so that the idle call below reaches the new figure; otherwise SetSkelvaneAnimation
    // could take idle as already playing and skip it.
    mPlayingAnimationName.clear();
    mModelPath = path;
    engine::SkeletonFigure* figure = path.empty() ? nullptr : GameCtrl::Instance().GetSkelvane(path);
    if (figure == nullptr) return;
    BehaviourExtend::SetRoot(figure->sceneObject(), &transform(), true);
    figure->SetSortingLayerName(engine::Layers::LayerToName(sceneObject()->layer()));
    figure->transform().SetLocalScale(glm::vec3(FIGURE_SCALE));
    figure->SetSortingOrder(SORTING_ORDER);
    mSkelvane = figure;
    SetSkelvaneAnimation(DB_IDLE);
}

void Student::Born() {
    mStateMachine = std::make_unique<StateMachine>(std::make_unique<STDBornState>(this));
    mStateMachine->AddState(std::make_unique<STDNotSuitOutSchoolState>(this));
    mStateMachine->AddState(std::make_unique<STDBeforeSub1State>(this));
    mStateMachine->AddState(std::make_unique<STDOnSub1State>(this));
    mStateMachine->AddState(std::make_unique<STDBeforeSub23State>(this));
    mStateMachine->AddState(std::make_unique<STDOnSub23State>(this));
    mStateMachine->AddState(std::make_unique<STDOutSchoolState>(this));
    IsReceQueueCompleted = false;
    mStateType = EStateType::STD_BORN;
    // Runs last because it may switch straight to STD_OUT_SCHOOL, which needs that state added and
    // must not be overwritten by STD_BORN.
    ChooseTargetCar();
}

// "[carId, weight]"; the JSON null, a short array or text that is not JSON is skipped.
bool Student::ReadTargetCar(const std::string& entry, int32_t& carId, int32_t& weight) {
    engine::Json json;
    // Further elements are ignored, so "[12, 30, 5]" reads as car 12 with weight 30. The outputs
    // are written only once both numbers prove to be integers; "[12, 3.5]" leaves them untouched.
    if (!engine::ParseJson(entry, json) || !json.is_array() || json.size() < 2) return false;
    if (!json[0].is_number_integer() || !json[1].is_number_integer()) return false;
    carId = json[0].get<int32_t>();
    weight = json[1].get<int32_t>();
    return true;
}

void Student::ChooseTargetCar() {
    PlayerData& player = PlayerData::Instance();
    mTargetScratch.clear();
    if (mCfg) {
        for (const std::string& entry : mCfg->TargetCars) {
            TargetCarRandomObj candidate;
            if (!ReadTargetCar(entry, candidate.Id, candidate.Weight)) continue;
            const bool lacks = !player.CarIsUnlock(std::to_string(candidate.Id));
            // A suited student keeps unlocked cars and a not-suited one keeps locked cars. With
            // car 1 unlocked and car 2 locked, the first is left with 1 and the second with 2.
            if (mIsNotSuit == lacks) mTargetScratch.push_back(candidate);
        }
    }
    if (const TargetCarRandomObj* picked = SimRandom::Instance().PickObject(mTargetScratch)) {
        mTargetCarId = picked->Id;
        return;
    }
    // With no candidate picked, any owned car will do, for a not-suited student too. A player
    // without cars sends the student out at once.
    const std::vector<int32_t> owned = player.GetAllOwnCars();
    if (owned.empty()) {
        mStateType = EStateType::STD_OUT_SCHOOL;
        mStateMachine->TranslateState(EStateType::STD_OUT_SCHOOL);
        return;
    }
    mTargetCarId = owned[static_cast<size_t>(SimRandom::Instance().Range(0, static_cast<int32_t>(owned.size())))];
}

void Student::SetSkelvaneAnimation(const std::string& animationName) {
    engine::SkeletonFigure* figure = mSkelvane.Get();
    // Repeating the current name is skipped so that the animation is not started over. Without a
    // figure the name is not recorded either.
    if (figure == nullptr || mPlayingAnimationName == animationName) return;
    figure->animation().Play(animationName, -1);
    mPlayingAnimationName = animationName;
}

void Student::SetSkelvaneFlipX(bool flipX) {
    if (engine::SkeletonFigure* figure = mSkelvane.Get()) figure->SetFlipX(flipX);
}

void Student::ChangedState(EStateType stateType, const ObjectArray& args) {
    // Recorded before the transition, so that code running inside it sees the new type and a
    // further change it makes is not overwritten afterwards.
    mStateType = stateType;
    if (mStateMachine) mStateMachine->TranslateState(stateType, args);
}

void Student::GotoSubject(EStateType stateType, PathPoints points) { ChangedState(stateType, {points}); }

void Student::SetReceQueuePoint(const glm::vec3& pos) {
    mReceQueuePos = pos;
    IsReceQueueCompleted = false;
}

void Student::UnitBinding(Car* car, Teacher* teacher) {
    mAttachCar = car;
    mAttachTeacher = teacher;
}

bool Student::RefreshCarCfg() {
    // The row is cached and looked up again once a rebirth changes the target car.
    if (mCarCfg == nullptr || mCarCfg->ID != mTargetCarId) mCarCfg = ConfigManager::Instance().GetCarCfg(mTargetCarId);
    return mCarCfg != nullptr;
}

void Student::DoSignInDrop() {
    if (!RefreshCarCfg()) return;
    GameCtrl::Instance().ResDrop(kSignInDropPoint, engine::Decimal(mCarCfg->SignInDrop), 0);
}

void Student::DoSetOutDrop(bool isByClick) {
    if (!RefreshCarCfg()) return;
    const int64_t percent = isByClick ? mCarCfg->ClickAddition : 100;
    // Multiplied before dividing, and the fraction is dropped: 33 coins at 150 percent give 49.
    const int64_t coins = mCarCfg->SetOutDrop * percent / 100;
    GameCtrl::Instance().ResDrop(kSetOutDropPoint, engine::Decimal(coins), 0);
}

void Student::DoPartDrop(int32_t no) {
    if (!RefreshCarCfg()) return;
    const float r = SimRandom::Instance().Value();
    // One drop is either popularity or coins. With PopDropPro at 0.25, a draw of 0.2 gives
    // SubDropPop and a draw of 0.6 gives SubDropCoin.
    mIsDropPopularity = r <= mCarCfg->PopDropPro;
    mPartDropCoin = mIsDropPopularity ? engine::Decimal(0) : engine::Decimal(mCarCfg->SubDropCoin);
    mPartDropPop = mIsDropPopularity ? mCarCfg->SubDropPop : 0;
    GameCtrl::Instance().ResDrop(no, mPartDropCoin, mPartDropPop);
}

void Student::RequestDialogPop() {
    if (mCfg == nullptr || mCfg->Gossips.empty()) return;
    IUIMain* main = UIMainLink::Get();
    if (main == nullptr || !main->RequestShowDialog(&transform(), EDialogType::STUDENT, false)) return;
    const int32_t line = SimRandom::Instance().Range(0, static_cast<int32_t>(mCfg->Gossips.size()));
    main->SetDialogContent(&transform(), EDialogType::STUDENT, mCfg->Gossips[static_cast<size_t>(line)]);
}

void Student::LateUpdate() {
    if (mStateMachine) mStateMachine->Update();
}
