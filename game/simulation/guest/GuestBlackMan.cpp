// The stranger: his birth with his door, his timers, his arrival and departure, his offer's state with
// its smoke, and his speech.
#include "simulation/guest/GuestBlackMan.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/AssistClickItem.h"
#include "simulation/guest/GuestCenter.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

namespace {
constexpr const char* kSortingLayer = "Scene";
constexpr int32_t kSelfSortingOrder = 6;
constexpr int32_t kDoorSortingOrder = 7;
constexpr glm::vec3 kTapAreaRaise{0.0f, 2.0f, 0.0f};
constexpr int32_t kTapAreaSize = 100;
constexpr glm::vec3 kSmokePlace{0.0f, 0.75f, 0.0f};

void SortByDepth(engine::SkeletonFigure* figure, int32_t order) {
    figure->SetSortingMode(engine::SkeletonSortingMode::ByDepth);
    figure->SetSortingLayerName(kSortingLayer);
    figure->SetSortingOrder(order);
}
}  // namespace

AssistClickItem* GuestBlackMan::ClickItem() const { return mClickItem.Get(); }

void GuestBlackMan::OnBorn() {
    // The first wait has its own length; OnTick loads the regular one once this has run out.
    mCDTimer = static_cast<float>(GameConst::BLACK_MAN_FIRST_TIME());
    mSelfDB = sceneObject()->GetComponent<engine::SkeletonFigure>();
    if (engine::SkeletonFigure* self = mSelfDB.Get()) SortByDepth(self, kSelfSortingOrder);
    engine::SkeletonFigure* door = SceneObjectManager::Instance().GetObject<engine::SkeletonFigure>(DOOR_PATH, "", true, false, 4, 4);
    if (door) {
        BehaviourExtend::SetRoot(door->sceneObject(), transform().parent(), true);
        SortByDepth(door, kDoorSortingOrder);
        door->SetFlipX(true);
        door->transform().SetPosition(PointPosition("door"));
        door->transform().SetLocalScale(glm::vec3(0.0f));
    }
    mDoorDB = door;
    transform().SetLocalScale(glm::vec3(0.0f));
    // A saved reward time means an offer was already accepted, so he enters at once instead of
    // waiting out the first countdown.
    if (PlayerData::Instance().Info()->BlackManRewardUnixTime <= 0) {
        mIsEnableTick = true;
    } else {
        Enter();
    }
}

void GuestBlackMan::Tick() {
    BaseGuest::Tick();
    // Asked on every tick while he stands at his spot, but unforced, so the main screen decides
    // whether a line is shown.
    if (mIsWorking) RequestDialog(-1, false);
}

// Runs only while he is away: the survey's countdown and the countdown to his next visit.
void GuestBlackMan::OnTick() {
    const float dt = engine::Time::deltaTime();
    if (mIsCountTime) {
        mCountTimeValue -= dt;
        if (mCountTimeValue <= 0.0f) {
            mIsCountTime = false;
            RefreshStatus(true);
        }
    }
    if (mIsWorking) return;
    // After a visit started by this countdown the timer is at or below zero, so the next time he
    // is away begins by loading the full cooldown.
    if (mCDTimer <= 0.0f) mCDTimer = static_cast<float>(GameConst::BLACK_MAN_CD_TIME());
    mCDTimer -= dt;
    if (mCDTimer <= 0.0f) Enter();
}

void GuestBlackMan::OnEnter() {
    // Stops the countdown for the whole visit. mIsWorking could not do this alone, as it turns
    // true only at the end of EnterProcess, and a second Enter could start during the walk.
    mIsEnableTick = false;
    mTask = TaskManager::Instance()->CreateTask(this, EnterProcess(), true);
}

void GuestBlackMan::OnExit() {
    // The smoke and the tap area go before the walk starts, so he cannot be tapped for an offer
    // while leaving.
    RefreshStatus(false);
    if (AssistClickItem* area = mClickItem.Get()) SceneObjectManager::Instance().DestroyObject(area->sceneObject(), true);
    mClickItem = {};
    mTask = TaskManager::Instance()->CreateTask(this, ExitProcess(), true);
}

engine::Routine GuestBlackMan::EnterProcess() {
    TaskManager* tasks = TaskManager::Instance();
    transform().SetPosition(PointPosition("man_start"));
    PlayDoor("door_open");
    if (engine::SkeletonFigure* door = mDoorDB.Get()) door->transform().SetLocalScale(glm::vec3(FIGURE_SCALE));
    co_yield tasks->GetWaitForIntSeconds(1);
    // He greets while still scaled to zero. He appears 4 seconds later and walks for 1, so he
    // stands about 6 seconds after the door began to open.
    RequestDialog(LINE_GREET, true);
    co_yield tasks->GetWaitForIntSeconds(4);
    transform().SetLocalScale(glm::vec3(FIGURE_SCALE));
    co_yield WalkTo("man_end", false);
    PlayDoor("door_close");
    if (engine::SkeletonFigure* self = mSelfDB.Get()) self->animation().Play("standby", -1);
    // Without a main screen no tap area is made, yet the visit goes on.
    if (IUIMain* main = UIMainLink::Get())
        mClickItem = main->GetAssistClickItem(engine::Action::Bind<&GuestBlackMan::OnClickSelf>(this),
                                              transform().position() + kTapAreaRaise, ECameraType::e3D, kTapAreaSize,
                                              kTapAreaSize);
    // Set only once he has arrived, since from here on Tick asks for chatter.
    mIsWorking = true;
    RefreshStatus(true);
}

engine::Routine GuestBlackMan::ExitProcess() {
    // Cleared before the walk so that chatter stops as he turns to go.
    mIsWorking = false;
    engine::Tween walk;
    if (engine::SkeletonFigure* self = mSelfDB.Get()) {
        self->animation().Play("walk", -1);
        self->SetFlipX(true);
    }
    walk = TweenExtend::DOMoveEx(&transform(), PointPosition("man_start"), WALK_SECONDS).SetEase(engine::Ease::Linear);
    PlayDoor("door_open");
    // The walk lasts 1 second, so this wait normally outlasts it; the loop below covers a move
    // that is still running.
    co_yield TaskManager::Instance()->GetWaitForIntSeconds(5);
    while (walk.IsActive() && !walk.IsComplete()) co_yield nullptr;
    PlayDoor("door_close");
    transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::SkeletonFigure* door = mDoorDB.Get()) door->transform().SetLocalScale(glm::vec3(0.0f));
    // Turned on last: an earlier countdown could call Enter while this routine still moves and
    // hides him.
    mIsEnableTick = true;
}

// The arrival's walk; the move is killed once he stands.
engine::Routine GuestBlackMan::WalkTo(const char* pointName, bool flipX) {
    if (engine::SkeletonFigure* self = mSelfDB.Get()) {
        self->animation().Play("walk", -1);
        self->SetFlipX(flipX);
    }
    engine::Tween walk =
        TweenExtend::DOMoveEx(&transform(), PointPosition(pointName), WALK_SECONDS).SetEase(engine::Ease::Linear);
    while (walk.IsActive() && !walk.IsComplete()) co_yield nullptr;
    walk.Kill();
}

// The flags and the remaining time are recomputed even when no effect is wanted; false only forces
// the smoke off.
void GuestBlackMan::RefreshStatus(bool isNeedEffect) {
    const int64_t rewardTime = PlayerData::Instance().Info()->BlackManRewardUnixTime;
    const int64_t now = App::Instance()->NowUnixTime();
    // With a reward time of 1000, at 940 he is accepted and counting 60 seconds without smoke, and
    // at 1000 the reward is ready. A reward time of 0 means an open offer, and the negative
    // remainder is not counted down.
    mIsAccepted = rewardTime > 0;
    mIsCanGet = rewardTime > 0 && now >= rewardTime;
    mCountTimeValue = static_cast<float>(rewardTime - now);
    mIsCountTime = mIsAccepted && !mIsCanGet;
    if (!isNeedEffect) {
        SetStatusPPSActived(false);
    } else if (!mIsAccepted) {
        RefreshStatusStatusPPS(SMOKE_OFFER);
    } else if (mIsCanGet) {
        RefreshStatusStatusPPS(SMOKE_READY);
    } else {
        SetStatusPPSActived(false);
    }
}

void GuestBlackMan::SetStatusPPSActived(bool actived) {
    ParticlePoolService* smoke = mStatusPPS.Get();
    if (smoke && smoke->sceneObject()->activeSelf() != actived) smoke->sceneObject()->SetActive(actived);
}

// The smoke is not played through its pool service, so it stays until replaced or switched off. A
// centre scaled to zero in x would make its width infinite: it is then drawn at the unscaled width.
void GuestBlackMan::RefreshStatusStatusPPS(const std::string& path) {
    // An existing smoke is switched on first, so the early return for an unchanged path still
    // leaves it visible.
    SetStatusPPSActived(true);
    if (mStatusPPS && !path.empty() && mStatusPPSPath == path) return;
    mStatusPPSPath = path;
    if (ParticlePoolService* old = mStatusPPS.Get()) old->StopAndDestroy();
    ParticlePoolService* smoke = SceneObjectManager::Instance().AddEffect(path, &transform(), false, false);
    mStatusPPS = smoke;
    // The path is already stored, but the empty reference makes the next call with the same path
    // try again.
    if (smoke == nullptr) return;
    GuestCenter* center = GameCtrl::Instance().GstCenter();
    engine::Transform* centerTransform = center ? center->CachedTransform() : nullptr;
    float centerScaleX = centerTransform ? centerTransform->localScale().x : 1.0f;
    if (centerScaleX == 0.0f) centerScaleX = 1.0f;
    smoke->transform().SetLocalPosition(kSmokePlace);
    // Cancels the scales of both parents in x: with a centre scale of 2 the local value is 1 / 2 /
    // 5 = 0.1, and 0.1 * 5 * 2 gives 1 again. In y and z, 0.2 undoes only his own scale of 5.
    smoke->transform().SetLocalScale({1.0f / centerScaleX / FIGURE_SCALE, 0.2f, 0.2f});
}

// Line 2 while a reward waits, otherwise one of the chatter lines; a line the content lacks is not asked for.
void GuestBlackMan::RequestDialog(int32_t dialogIndex, bool isForceReq) {
    const auto& lines = GameConst::BLACKMAN_DIALOG_CONTENT();
    const int32_t count = static_cast<int32_t>(lines.size());
    if (dialogIndex < 0)
        dialogIndex = mIsAccepted && mIsCanGet ? LINE_READY : SimRandom::Instance().Range(FIRST_CHATTER_LINE, count);
    if (dialogIndex >= count) return;
    IUIMain* main = UIMainLink::Get();
    // The text is set only after the bubble has been granted, so a refused request changes
    // nothing.
    if (main == nullptr || !main->RequestShowDialog(&transform(), EDialogType::BLACKMAN, isForceReq)) return;
    main->SetDialogContent(&transform(), EDialogType::BLACKMAN, lines[static_cast<size_t>(dialogIndex)]);
}

void GuestBlackMan::OnClickSelf() {
    BaseUI* offer = UIManager::Instance().AddView("UIBlackMan");
    if (offer == nullptr) return;
    offer->Init();
    offer->Show({});
}

glm::vec3 GuestBlackMan::PointPosition(const char* name) const {
    GuestCenter* center = GameCtrl::Instance().GstCenter();
    engine::Transform* point = center ? center->RequestPoint(1, name) : nullptr;
    // Without the centre or the point his own position is used, so a walk there leaves him where
    // he is.
    return point ? point->position() : transform().position();
}

void GuestBlackMan::PlayDoor(const char* animation) {
    // With no door figure this does nothing, and the visit runs on without it.
    if (engine::SkeletonFigure* door = mDoorDB.Get()) door->animation().Play(animation, 1);
}
