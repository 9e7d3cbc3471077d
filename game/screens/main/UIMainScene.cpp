// UIMain: what the HUD draws over the running school: pick-up buttons, the set-out bubble and its
// flourish, the not-suited-student button, accident items, subject-passed badges, tap areas, story
// buttons, the speech bubbles, the reception-income item and the pick-up finger.
#include "screens/main/UIMain.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "guide/DialogueCenter.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/InteractiveItem.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/UIMovie.h"
#include "screens/main/UIToast.h"
#include "screens/manage/UIStudentRetain.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarClickItem.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/Map.h"

namespace {
// Places buttons, bubbles and badges over points of the 3D school by converting a world position
// to HUD coordinates at the moment they are shown. Rows come from the SceneObjectManager pool and
// are hung under a HUD root; numbered ones are cached and handed out again. Cars, students,
// effects and the HUD itself are held as Refs and looked up again before use, because they can go
// while a tween, movie or tap is pending. Taps and finished tweens come back into the methods
// here, which pass the result on to the simulation, the player data or another view.
const glm::vec3 kOverCar{0.0f, 3.0f, 0.0f};
const glm::vec2 kSetOutUpOffset{110.0f, 30.0f};
constexpr float kSetOutUpRestY = -30.0f;
constexpr float kSetOutUpStepTime = 0.5f;
// Both rises count from the same starting height, so the flourish climbs 40 while it fades in and
// only 20 more while it fades out.
constexpr float kSetOutUpRise1 = 40.0f;
constexpr float kSetOutUpRise2 = 60.0f;
constexpr float kStoryPulseScale = 1.1f;
constexpr float kStoryPulseTime = 0.2f;
// An even number of yoyo loops ends where it began: 1, 1.1, 1, 1.1, 1, which takes 0.8 s.
constexpr int kStoryPulseLoops = 4;
constexpr float kPickUpFingerLife = 3.45f;
constexpr float kPickUpFingerInterval = 30.0f;
constexpr int32_t kPickUpFingerSystemId = 12;

bool HasCamera3D() {
    return CameraManager::Instance().GetCamera(ECameraType::e3D) != nullptr;
}

void SetCarIcon(AtlasImage* icon, int32_t carId) {
    const CarCfg* cfg = ConfigManager::Instance().GetCarCfg(carId);
    // An unknown car leaves the icon as it was.
    if (icon == nullptr || cfg == nullptr) return;
    icon->spriteName(engine::Format("CarIcon${0}", cfg->Icon));
    // Must follow the sprite name, since the native size is that of the sprite then set.
    icon->SetNativeSize();
}

// Pooled row `path` of type T under `root`, local placement reset; null when the row does not load.
template <class T>
T* TakeRow(std::string_view path, engine::RectTransform* root) {
    T* row = SceneObjectManager::Instance().GetObject<T>(path);
    // Without a root the row is still returned, only not moved under the HUD.
    if (row && root) BehaviourExtend::SetRoot(row->sceneObject(), root, true);
    return row;
}
}  // namespace

Car* UIMain::WaitSetOutCar() const {
    return mWaitSetOutCar.Get();
}
// HideNotSuitStudent lowers the flag but leaves the handle set, so the flag decides whether there
// is such a student at the moment.
Student* UIMain::AngryStudent() const {
    return mIsShowAngryStudent ? mAngryStudent.Get() : nullptr;
}

// Pick-up buttons

engine::RectTransform* UIMain::GetPickUpItem(int32_t no) {
    auto it = mPickUpItemMap.find(no);
    // An entry whose button has been destroyed reads as empty and is replaced below, so a number
    // keeps one live button at a time.
    if (it != mPickUpItemMap.end() && it->second) return it->second.Get();
    engine::SceneObject* button = SceneObjectManager::Instance().GetObject("ViewItem/PickUpItem", {}, true);
    if (button == nullptr) return nullptr;
    BehaviourExtend::SetRoot(button, mPickUpRoot.Get(), true);
    button->SetName(std::to_string(no));
    mPickUpItemMap[no] = engine::Ref<engine::RectTransform>(button->rectTransform());
    return button->rectTransform();
}

// Set-out bubble

// The bubbles' taps are bound when the first of them shows: the HUD's own binding leaves them to the
// pop-ups, and until a bubble shows there is nothing to tap.
void UIMain::BindScenePopClicks() {
    if (mScenePopClicksBound) return;
    mScenePopClicksBound = true;
    auto bind = [](engine::SceneObject* obj, engine::Action handler) {
        if (obj == nullptr) return;
        if (auto* listener = ClickEventTriggerListener::Get(obj, "click", false)) listener->onClick = handler;
    };
    bind(mSetOutPop ? mSetOutPop->sceneObject() : nullptr,
         engine::Action::Bind<&UIMain::OnClickSetOutPop>(this));
    // The button and its bubble share one handler, so a tap on either does the same.
    const engine::Action notSuit = engine::Action::Bind<&UIMain::OnClickNotSuitStudent>(this);
    bind(mNotSuitStudentBtn ? mNotSuitStudentBtn->sceneObject() : nullptr, notSuit);
    bind(mNotSuitStudentPop ? mNotSuitStudentPop->sceneObject() : nullptr, notSuit);
}

void UIMain::ShowSetOutPop(Car* car) {
    if (car == nullptr) return;
    BindScenePopClicks();
    // Kept for the tap and for the countdown, neither of which carries the car with it.
    mWaitSetOutCar = engine::Ref<Car>(car);
    AtlasImage* pop = mSetOutPop.Get();
    if (pop && !pop->sceneObject()->activeSelf()) pop->sceneObject()->SetActive(true);
    SetCarIcon(mSetOutCarIcon.Get(), car->Id());
    glm::vec2 local{0.0f};
    // The position is taken once, here, and does not follow the car. If the conversion fails the
    // bubble stays where it last was.
    if (pop && HasCamera3D() &&
        UIManager::Instance().TryConvertToLocalPosition(car->GetCarPosition(), kOverCar, ECameraType::e3D,
                                                        local))
        pop->CachedRect()->SetAnchoredPosition(local);
    AtlasImage* bar = mSetOutSlider.Get();
    if (bar == nullptr) return;
    // The countdown of an earlier car must go first, or its completion would set out the car just
    // stored.
    TweenExtend::DOKillEx(bar);
    bar->SetFillAmount(1.0f);
    // The draining bar is itself the timer: after SET_OUT_WAIT_TIME seconds its completion sets
    // the car out as not clicked. Without a bar there is no countdown and the method has already
    // returned.
    TweenExtend::DOFillAmountEx(bar, 0.0f, static_cast<float>(GameConst::SET_OUT_WAIT_TIME()))
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this] { OnCarSetOut(false); });
}

// Reached from a tap with true and from the run-out bar with false. Either way the waiting car is
// used up: the handle is cleared at the end, so another call finds none, logs and returns.
void UIMain::OnCarSetOut(bool isByClick) {
    Car* car = mWaitSetOutCar.Get();
    if (car == nullptr) {
        LogUtil::LogError("待出发的车为空！！！");
        return;
    }
    AudioManager::Instance()->PlayAudio("car_start", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    // Stops the countdown after a tap, which would otherwise finish later and call this method a
    // second time.
    if (AtlasImage* bar = mSetOutSlider.Get()) TweenExtend::DOKillEx(bar);
    if (AtlasImage* pop = mSetOutPop.Get()) pop->sceneObject()->SetActive(false);
    // A copy of the handle, since the student's drop runs other code first; the car is looked up
    // through it again before it is reported ready.
    const engine::Ref<Car> waiting = mWaitSetOutCar;
    if (Student* student = car->AttachStudent()) student->DoSetOutDrop(isByClick);
    if (Car* still = waiting.Get())
        if (Subject23Center* sub23 = GameCtrl::Instance().Sub23Center()) sub23->CarAllReady(still);
    mWaitSetOutCar = {};
}

void UIMain::OnClickSetOutPop() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::click::go::clickGo, false, "");
    OnCarSetOut(true);
    // Ends a flourish still running from the previous tap before the next one is set up.
    ResetSetOutUp();
    engine::RectTransform* up = mSetOutUpRT.Get();
    AtlasImage* pop = mSetOutPop.Get();
    if (up == nullptr || pop == nullptr) return;
    up->sceneObject()->SetActive(true);
    // The hidden bubble still gives its position. With the bubble at (200, 100) the flourish
    // starts at (310, 130), rises to 170 and ends at 190.
    up->SetAnchoredPosition(pop->CachedRect()->anchoredPosition() + kSetOutUpOffset);
    mSetOutUpY = up->anchoredPosition().y;
    mSetOutUpSeq = engine::Tweens::NewSequence();
    mSetOutUpSeq.SetId(SET_OUT_UP_SEQ);
    // Each Join runs beside the Append before it, so movement and fade share a step. The two steps
    // take 1 s together, and the callback then hides the object again.
    mSetOutUpSeq
        .Append(TweenExtend::DOAnchorPosYEx(up, mSetOutUpY + kSetOutUpRise1, kSetOutUpStepTime)
                    .SetEase(engine::Ease::Linear))
        .Join(TweenExtend::DOFadeEx(mSetOutUpCG.Get(), 1.0f, kSetOutUpStepTime).SetEase(engine::Ease::Linear))
        .Append(TweenExtend::DOAnchorPosYEx(up, mSetOutUpY + kSetOutUpRise2, kSetOutUpStepTime)
                    .SetEase(engine::Ease::Linear))
        .Join(TweenExtend::DOFadeEx(mSetOutUpCG.Get(), 0.0f, kSetOutUpStepTime).SetEase(engine::Ease::Linear))
        .AppendCallback(this, [this] { ResetSetOutUp(); });
}

void UIMain::ResetSetOutUp() {
    // Killed before the values are reset, or the running sequence would write over them. The
    // sequence also ends by calling this method.
    engine::Tweens::Kill(SET_OUT_UP_SEQ);
    engine::RectTransform* up = mSetOutUpRT.Get();
    if (up == nullptr) return;
    up->sceneObject()->SetActive(false);
    up->SetAnchoredPosition({up->anchoredPosition().x, kSetOutUpRestY});
    if (engine::CanvasGroup* cg = mSetOutUpCG.Get()) cg->alpha = 0.0f;
}

// Not-suited student

void UIMain::ShowNotSuitStudent(Student* student) {
    if (student == nullptr) return;
    BindScenePopClicks();
    engine::RectTransform* button = mNotSuitStudentBtn.Get();
    if (button && !button->sceneObject()->activeSelf()) button->sceneObject()->SetActive(true);
    mAngryStudent = engine::Ref<Student>(student);
    mIsShowAngryStudent = true;
    glm::vec2 local{0.0f};
    // As with the set-out bubble, the position is taken once and kept if the conversion fails.
    if (button && UIManager::Instance().TryConvertToLocalPosition(&student->transform(), glm::vec3(0.0f),
                                                                  ECameraType::e3D, local))
        button->SetAnchoredPosition(local);
    SetCarIcon(mNotSuitCarIcon.Get(), student->TargetCarId());
    // The bar is only filled here; unlike the set-out bar, no tween is started to drain it.
    if (AtlasImage* bar = mNotSuitSlider.Get()) bar->SetFillAmount(1.0f);
}

void UIMain::HideNotSuitStudent() {
    if (engine::RectTransform* button = mNotSuitStudentBtn.Get())
        if (button->sceneObject()->activeSelf()) button->sceneObject()->SetActive(false);
    // Lowered even when the button is missing or already hidden, so AngryStudent returns null from
    // here on.
    mIsShowAngryStudent = false;
    // A retain dialog still open for this student is closed along with the button.
    if (BaseUI* retain = UIManager::Instance().TryGetView("UIStudentRetain"))
        if (retain->IsShow()) retain->Hide();
}

void UIMain::OnClickNotSuitStudent() {
    auto* retain = UIManager::Instance().AddView<UIStudentRetain>();
    if (retain == nullptr) return;
    retain->Init();
    // Opened through ShowRetain instead of the shared OpenView, because the dialog has to be told
    // which student it is about.
    retain->ShowRetain(mAngryStudent.Get());
}

// Accident items, badges, tap areas

CarClickItem* UIMain::GetAccidentItem(int32_t index) {
    auto it = mAccidentItemMap.find(index);
    // Works like the pick-up buttons: a live row is returned as it stands, and a dead one is
    // replaced under the same index.
    if (it != mAccidentItemMap.end() && it->second) return it->second.Get();
    auto* item = TakeRow<CarClickItem>("ViewItem/AccidentItem", mAccidentItemRoot.Get());
    if (item == nullptr) return nullptr;
    mAccidentItemMap[index] = engine::Ref<CarClickItem>(item);
    return item;
}

void UIMain::ShowSubjectPassItem(const glm::vec3& carPos, const std::string& spriteName) {
    auto* badge = TakeRow<CarSubjectItem>("ViewItem/CarSubjectItem", mCarSubjectPassRoot.Get());
    if (badge == nullptr) return;
    // Each call takes another row, and the handle remembers only the latest badge.
    mCarSubjectItem = engine::Ref<CarSubjectItem>(badge);
    badge->SetData(carPos, spriteName);
}

AssistClickItem* UIMain::GetAssistClickItem() {
    auto* area = TakeRow<AssistClickItem>("ViewItem/AssistClickItem", mAssistClickRoot.Get());
    if (area == nullptr) return nullptr;
    // The area comes back initialised and shown but without handler, size or position. The caller
    // owns it and has to return it to the pool, as EndDropPie does.
    area->Init();
    area->Show();
    return area;
}

AssistClickItem* UIMain::GetAssistClickItem(engine::Action handler, const glm::vec3& worldPos,
                                            ECameraType camera, int32_t width, int32_t height) {
    AssistClickItem* area = GetAssistClickItem();
    if (area == nullptr) return nullptr;
    area->SetClickHandler(handler);
    area->SetSize(width, height);
    glm::vec2 local{0.0f};
    // A failed conversion puts the area at the root's origin rather than wherever the pooled row
    // last lay.
    if (!UIManager::Instance().TryConvertToLocalPosition(worldPos, glm::vec3(0.0f), camera, local))
        local = {0.0f, 0.0f};
    area->CachedRect()->SetAnchoredPosition(local);
    return area;
}

// Story buttons

void UIMain::SetInteractiveItem(const glm::vec3& worldPos, int32_t theatreId, engine::SceneObject* effGo) {
    auto* button = TakeRow<InteractiveItem>("ViewItem/InteractiveItem", mInteractiveItemRoot.Get());
    if (button == nullptr) return;
    const engine::Ref<engine::SceneObject> effect(effGo);
    const engine::Ref<UIMain> self(this);
    // The button may outlive both the HUD and the effect, so the action holds Refs: without the
    // HUD the tap does nothing, without the effect the story opens with null. The declared type
    // matters too, because std::any keeps the exact type and with auto would hold the bare lambda,
    // which a cast to ClickAction would not find.
    InteractiveItem::ClickAction open = [self, theatreId, effect] {
        if (UIMain* main = self.Get()) main->OpenStory(theatreId, effect.Get());
    };
    button->SetData({std::any(worldPos), std::any(open)});
    button->Show();
}

void UIMain::OpenStory(int32_t theatreId, engine::SceneObject* effGo) {
    UIMovie* movie = UIManager::Instance().AddView<UIMovie>();
    if (movie == nullptr) {
        // Without the movie the story cannot be watched: it is not collected, and its effect goes back
        // rather than stay in the school for good.
        SceneObjectManager::Instance().DestroyObject(effGo, true, false);
        return;
    }
    movie->Init();
    const engine::Ref<engine::SceneObject> effect(effGo);
    // Set before Show, so the callback is in place when the movie starts. The effect is looked up
    // only when it ends.
    movie->SetCallBack(engine::Action::FromLambda(
        [this, theatreId, effect] { OnStoryCollected(theatreId, effect.Get()); }, this));
    movie->Show({std::any(theatreId)});
}

void UIMain::OnStoryCollected(int32_t theatreId, engine::SceneObject* effGo) {
    PlayerData& player = PlayerData::Instance();
    // The toast has to be chosen before CompletedTheatre runs, or a story collected for the first
    // time could be reported as already collected.
    UIToast::ShowToast(player.IsTheatreCompleted(theatreId) ? "此故事已收集" : "故事收集成功");
    player.CompletedTheatre(theatreId);
    std::vector<engine::Transform*> from;
    // With the effect gone the list stays empty, but the flight is still requested and the story
    // still counts.
    if (effGo) from.push_back(&effGo->transform());
    FlyToCounter(EAssetsBoundsType::Story, from, ECameraType::e3D, engine::Decimal(1), false,
                 [self = engine::Ref<UIMain>(this)] {
                     if (UIMain* main = self.Get()) main->PulseStoryButton();
                 });
    // Only now may the effect go back, since the flight above was handed its transform as the
    // starting point.
    if (effGo) SceneObjectManager::Instance().DestroyObject(effGo, true, false);
}

void UIMain::PulseStoryButton() {
    // Several stories landing close together share the running pulse instead of restarting it.
    if (mStoryDuangTw.IsActive() && mStoryDuangTw.IsPlaying()) return;
    engine::RectTransform* button = mAtlasBtnRoot.Get();
    if (button == nullptr) return;
    // The yoyo returns to the scale it started from, so a button left enlarged by a cut pulse is
    // set to 1 first.
    button->SetLocalScale(glm::vec3(1.0f));
    mStoryDuangTw = TweenExtend::DOScaleEx(button, kStoryPulseScale, kStoryPulseTime)
                        .SetLoops(kStoryPulseLoops, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::InQuart);
}

// Flights to the counters

void UIMain::ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                              const engine::Decimal& amount, std::function<void()> onLanded) {
    // For sources standing in the school: the 3D camera and the extra-profit flag are fixed here,
    // whereas a collected story passes false for that flag.
    FlyToCounter(kind, from, ECameraType::e3D, amount, true, std::move(onLanded));
}

void UIMain::FlyToCounter(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from, ECameraType camera,
                          const engine::Decimal& amount, bool isReceiveExtraProfit, std::function<void()> onLanded) {
    UIAssetsBounds::ShowPickUpEffect(kind, from, camera, amount, isReceiveExtraProfit, std::move(onLanded));
}

// Speech bubbles

bool UIMain::DialogPopOf(EDialogType type, AtlasImage*& pop, engine::Text*& content) const {
    // True means only that the type has a bubble; either pointer may still be null, so callers
    // test the one they use. For other types the outputs are left untouched.
    switch (type) {
        case EDialogType::STUDENT:
            pop = mDialogPop_STD.Get();
            content = mDialogPopContent_STD.Get();
            return true;
        case EDialogType::TEACHER:
            pop = mDialogPop_TCHR.Get();
            content = mDialogPopContent_TCHR.Get();
            return true;
        case EDialogType::CAR:
            pop = mDialogPop_CAR.Get();
            content = mDialogPopContent_CAR.Get();
            return true;
        case EDialogType::BLACKMAN:
            pop = mDialogPop_BM.Get();
            content = mDialogPopContent_BM.Get();
            return true;
        default:
            return false;
    }
}

void UIMain::SetDialogPopActive(EDialogType type, bool bActive) {
    AtlasImage* pop = nullptr;
    engine::Text* content = nullptr;
    if (!DialogPopOf(type, pop, content) || pop == nullptr) return;
    if (pop->sceneObject()->activeSelf() != bActive) pop->sceneObject()->SetActive(bActive);
}

void UIMain::SetDialogPopContent(EDialogType type, const std::string& text) {
    AtlasImage* pop = nullptr;
    engine::Text* content = nullptr;
    if (DialogPopOf(type, pop, content) && content) content->SetText(text);
}

void UIMain::SetDialogPopPos(EDialogType type, const glm::vec2& pos) {
    AtlasImage* pop = nullptr;
    engine::Text* content = nullptr;
    if (DialogPopOf(type, pop, content) && pop) pop->CachedRect()->SetAnchoredPosition(pos);
}

// The simulation's bubble requests go to the game controller's DialogueCenter, which decides who may
// speak and for how long and then orders this screen's bubbles about.
bool UIMain::RequestShowDialog(engine::Transform* target, EDialogType type, bool isForce) {
    DialogueCenter* center = GameCtrl::Instance().DialogCenter();
    // Without a DialogueCenter the request counts as refused.
    return center != nullptr && center->RequestShowDialog(target, type, isForce);
}
// The target is ignored: the text belongs to the bubble type, whoever is speaking through it.
void UIMain::SetDialogContent(engine::Transform*, EDialogType type, const std::string& text) {
    if (DialogueCenter* center = GameCtrl::Instance().DialogCenter()) center->SetDialogContent(type, text);
}
void UIMain::CancelDialog(EDialogType type, engine::Transform* target) {
    if (DialogueCenter* center = GameCtrl::Instance().DialogCenter()) center->CancelDialog(type, target);
}

// Reception-income item

void UIMain::SetReceptionPos() {
    engine::SceneObject* item = mReceptionGO.Get();
    if (item == nullptr) return;
    // Stored before the early returns, so the handle is set even when the item cannot be placed
    // yet.
    mReceptionRect = engine::Ref<engine::RectTransform>(item->rectTransform());
    const OrnamentProperty* desk = PlayerData::Instance().GetOrnamentProperty("desk");
    if (desk == nullptr) return;
    // The offset belongs to the desk level in use, so after a change of level the item moves only
    // when this method runs again.
    const OrnamentCfg* cfg = ConfigManager::Instance().GetOrnamentCfg(desk->RootName, desk->UsingLevel);
    Map* map = GameCtrl::Instance().SceneMap();
    engine::SceneObject* deskObj = map ? map->GetOrnamentObj("desk") : nullptr;
    if (deskObj == nullptr || !HasCamera3D()) return;
    glm::vec2 local{0.0f};
    if (!UIManager::Instance().TryConvertToLocalPosition(&deskObj->transform(), glm::vec3(0.0f),
                                                         ECameraType::e3D, local))
        return;
    // Two numbers are needed, x and y; with fewer the item keeps its old place.
    if (cfg == nullptr || cfg->ReceptionPos.size() < 2) return;
    // With the desk at (100, 50) on the HUD and an offset of (20, -10), the item lands at (120,
    // 40).
    mReceptionRect->SetAnchoredPosition(local + glm::vec2(cfg->ReceptionPos[0], cfg->ReceptionPos[1]));
}

// Pick-up finger. The finger ends by itself after its life and goes back to the pool the HUD's other
// fingers share; the HUD lets go of its handle right then (the lease), so that a later check places a
// new finger and no handle ever reaches a finger another button has taken since.

void UIMain::UpdatePickUpFinger(float dt) {
    if (!PlayerData::Instance().IsSystemUnlocked(kPickUpFingerSystemId, false)) return;
    // A working guide or a finger on the rank or achievement button takes precedence. The cooldown
    // stands still meanwhile, as this returns before it is counted down.
    if (IsGuideWorking() || mRankFingerPPS || mAchFingerPPS) {
        ReturnFinger(mPickUpFingerPPS);
        mPickUpFingerLease.Reset();
        return;
    }
    // The call that brings the cooldown to zero or below still returns; the search happens on the
    // next one.
    if (mPickUpFingerCD > 0.0f) {
        mPickUpFingerCD -= dt;
        return;
    }
    mPoint = engine::Ref<DropPoint>(GameCtrl::Instance().GetRangeDropPointWithMoney());
    // A finger is placed only when none is out and some point in range has money. Otherwise one
    // already out is made visible and the guide-task finger is hidden.
    if (!mPickUpFingerPPS && mPoint) {
        PlacePickUpFinger(mPoint.Get());
    } else {
        SetFingerVisible(mFingerPPS, false);
        if (!mRankFingerPPS && !mAchFingerPPS) SetFingerVisible(mPickUpFingerPPS, true);
    }
    // Restarted even when no point was found, so the search runs about every 30 s and not on each
    // update.
    mPickUpFingerCD = kPickUpFingerInterval;
}

void UIMain::PlacePickUpFinger(DropPoint* point) {
    ParticlePoolService* finger =
        SceneObjectManager::Instance().AddEffect(FINGER_EFFECT, mPickUpRoot.Get(), false, true);
    if (finger == nullptr) return;
    mPickUpFingerPPS = engine::Ref<ParticlePoolService>(finger);
    // From here the lease reports the finger's end to ForgetPickUpFinger, which empties the handle
    // and so lets a later check place another.
    mPickUpFingerLease.Take(finger, engine::Action::Bind<&UIMain::ForgetPickUpFinger>(this));
    glm::vec2 local{0.0f};
    if (UIManager::Instance().TryConvertToLocalPosition(&point->transform(), glm::vec3(0.0f),
                                                        ECameraType::e3D, local))
        if (engine::RectTransform* rt = finger->sceneObject()->rectTransform())
            rt->SetAnchoredPosition(local);
    // The life is set before Play. At 3.45 s it ends well within the 30 s interval.
    finger->SetMaxTime(kPickUpFingerLife);
    finger->Play();
    SetFingerVisible(mFingerPPS, false);
}

void UIMain::ForgetPickUpFinger() {
    // Only lets go of the handle and the lease; the finger is already on its way back to the pool
    // and must not be returned twice.
    mPickUpFingerPPS = {};
    mPickUpFingerLease.Reset();
}
