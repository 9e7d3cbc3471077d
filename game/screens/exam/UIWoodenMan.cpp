// Red light, green light: set-up, the light routine, the cars' frame, the rays and the settlement.
#include "screens/exam/UIWoodenMan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config/ExamGameCfg.h"
#include "data/config/GameConst.h"
#include "engine/text/Format.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "host/bridge/SDKManager.h"
#include "screens/exam/MiniGameClock.h"
#include "screens/exam/MiniGameSettlement.h"
#include "screens/exam/ModelView.h"
#include "screens/exam/WoodenManItem.h"
#include "screens/exam/WoodenRay.h"
#include "simulation/world/GameCtrl.h"

namespace {

// Two drivers share one game. LightRoutine, a task, moves the phase in mGameNode from ready to run
// and stop and back to run, while OnUpdate ticks the cars against that phase each frame, shoots
// those still moving at stop and runs the clock down. OnShown builds the girl and the cars and
// starts both drivers. The end line, the ray on the player's car, the clock and the close button
// all lead to SettleAccounts, where mIsGameOver lets only the first one count; BackToExam then
// hides the panel. OnHide stops both drivers and gives back the cars and effects, so the next show
// starts afresh.
constexpr const char* kFingerHint = "Map/items/finger";
constexpr const char* kSinging = "Map/chara/Singing";

// Draws between the first two values of a configured range; a value the range lacks counts as 0,
// so an empty range draws between 0 and 0.
float RangeDraw(const std::vector<float>& range) {
    return MiniGameSettlement::DrawFloat(range.empty() ? 0.0f : range[0], range.size() > 1 ? range[1] : 0.0f);
}

void ChangeMusic(const std::string& name) {
    if (GameCtrl::HasInstance()) GameCtrl::Instance().ChangedBGM(name);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares ModelView,
// and unique_ptr needs the full type to delete it.
UIWoodenMan::UIWoodenMan() = default;

UIWoodenMan::~UIWoodenMan() = default;

void UIWoodenMan::OnInit(const ObjectArray& /*parameters*/) {
    // A missing object gives an empty Ref rather than a null dereference at set-up.
    auto rectAt = [this](std::string_view path) {
        engine::SceneObject* obj = GetSceneObjectByName(path);
        return engine::Ref<engine::RectTransform>(obj ? obj->rectTransform() : nullptr);
    };
    mNPCFigure = engine::Ref<engine::RawImage>(GetComponentByName<engine::RawImage>("NPCFigure"));
    mTimer = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Timer/Value"));
    mStartLine = rectAt("StartLine");
    mEndLine = rectAt("EndLine");
    mGameZone = rectAt("GameZone");
    mPlayerCarInfo = rectAt("PlayerCarInfo");
    mSpeedSlider = engine::Ref<engine::Slider>(GetComponentByName<engine::Slider>("PlayerCarInfo/Slider"));
    mSpeedText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("PlayerCarInfo/Speed"));
    // The lights are named from 1 in the panel but indexed from 0 here: mLights[0] is
    // "LightZone/1".
    for (size_t i = 0; i < mLights.size(); ++i)
        mLights[i] = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("LightZone/" + std::to_string(i + 1)));
    if (engine::SceneObject* mask = GetSceneObjectByName("EventMask")) {
        ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(mask, "click", false);
        listener->onDown = engine::Action::Bind<&UIWoodenMan::OnFingerDown>(this);
        listener->onUp = engine::Action::Bind<&UIWoodenMan::OnFingerUp>(this);
    }
    if (engine::SceneObject* close = GetSceneObjectByName("CloseBtn"))
        ClickEventTriggerListener::Get(close, "click", false)->onClick =
            engine::Action::Bind<&UIWoodenMan::OnClickCloseBtn>(this);
}

void UIWoodenMan::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    ChangeMusic("bgm_woodenman");
    // Without a config there is nothing to settle against, so the game is marked over before the
    // panel hides. The rank flag that follows is optional and defaults to false.
    mCfg = ParamAt<const ExamGameCfg*>(parameters, 0, nullptr);
    if (!mCfg) {
        mIsGameOver = true;
        Hide();
        return;
    }
    mIsRank = parameters.size() > 1 && ParamAt<bool>(parameters, 1, false);
    mFingerPPS = engine::Ref<ParticlePoolService>(
        SceneObjectManager::Instance().AddEffect(kFingerHint, &sceneObject()->transform(), true, true));
    if (ParticlePoolService* finger = mFingerPPS.Get()) {
        finger->Play();
        finger->sceneObject()->transform().SetLocalPosition(glm::vec3(200.0f, -300.0f, 0.0f));
    }
    SetUpGirl();
    mIsFingerDown = false;
    // Set before the light routine is created, because that routine waits on this value while
    // OnUpdate counts it down.
    mStartDelayTime = kStartDelay;
    SetUpCars();
    mIsGameOver = false;
    mGameTime = static_cast<float>(GameConst::WOODEN_MAN_GAME_TIME());
    if (engine::Text* timer = mTimer.Get()) timer->SetText(std::to_string(GameConst::WOODEN_MAN_GAME_TIME()));
    // The flag keeps a second show without a hide between from registering the update twice, which
    // would move cars and clock at double speed.
    if (!mUpdateRegistered) App::Instance()->RegisterUpdate(UpdateCallback::Bind<&UIWoodenMan::OnUpdate>(this));
    mUpdateRegistered = true;
    // An earlier routine must end first, or two would write the same phase and lights.
    StopLightRoutine();
    mGameStatusTask = TaskManager::Instance()->CreateTask(this, LightRoutine(), true, false);
}

void UIWoodenMan::SetUpGirl() {
    mModelView = std::make_unique<ModelView>(mNPCFigure.Get(), true, ModelView::ViewMode::RenderBufferMode, 256, 256);
    mModelView->SetModel(kGirlPath, 5.0f, 2.0f, 5.0f, 0.0f);
    engine::SceneObject* model = mModelView->Model();
    // The head is looked up apart from the body because only it turns during play; if the model
    // lacks it, mNPCHead stays empty and TurnHead does nothing.
    engine::SceneObject* head = model ? model->FindPath("littlegirl") : nullptr;
    mNPCHead = engine::Ref<engine::Transform>(head ? &head->transform() : nullptr);
    mModelView->SetModelRotate(-28.0f, 0.0f, 0.0f);
    // She starts facing the cars: -180 is the same pose as the 180 used for red.
    if (head) head->transform().SetLocalEulerAngles(glm::vec3(0.0f, -180.0f, 0.0f));
    engine::RawImage* figure = mNPCFigure.Get();
    mNPCSingingPPS = engine::Ref<ParticlePoolService>(
        figure ? SceneObjectManager::Instance().AddEffect(kSinging, &figure->sceneObject()->transform(), false, false)
               : nullptr);
    if (ParticlePoolService* singing = mNPCSingingPPS.Get()) {
        singing->sceneObject()->transform().SetLocalPosition(glm::vec3(0.0f));
        // Loaded once but kept hidden; SetSinging shows it for each green phase.
        singing->sceneObject()->SetActive(false);
    }
}

void UIWoodenMan::SetUpCars() {
    mItemList.clear();
    engine::RectTransform* zone = mGameZone.Get();
    const float startY = mStartLine.Get() ? mStartLine.Get()->anchoredPosition().y : 0.0f;
    for (int i = 0; i < TOTAL_CAR_CNT; ++i) {
        engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(kCarPath, "", true, false, 4, 4);
        auto* car = obj ? obj->GetComponent<WoodenManItem>() : nullptr;
        if (!car) continue;
        BehaviourExtend::SetRoot(obj, zone, false);
        // Slots 0, -1, 1, -2, 2 times the width of 120 put the cars at x = 0, -120, 120, -240 and
        // 240, with the player's car, index 0, in the middle.
        obj->rectTransform()->SetAnchoredPosition(
            glm::vec2(static_cast<float>(CAR_POS_X_ARRAY[static_cast<size_t>(i)]) * kSlotWidth, startY));
        car->SetData(i != 0);
        mItemList.emplace_back(car);
    }
    if (WoodenManItem* player = PlayerCar()) {
        // The last sibling is drawn on top, so the other cars do not cover the player's. The speed
        // gauge becomes a child of the car to travel with it; OnHide has to take it back.
        player->sceneObject()->SetAsLastSibling();
        if (engine::RectTransform* info = mPlayerCarInfo.Get()) {
            BehaviourExtend::SetRoot(info->sceneObject(), &player->sceneObject()->transform(), false);
            info->SetAnchoredPosition(glm::vec2(0.0f));
        }
    }
}

// Returns null for an index out of range and for a car that is gone, so callers must check; after
// OnHide the list is empty and PlayerCar is null.
WoodenManItem* UIWoodenMan::Car(int i) const {
    return i >= 0 && static_cast<size_t>(i) < mItemList.size() ? mItemList[static_cast<size_t>(i)].Get() : nullptr;
}

const std::string& UIWoodenMan::LightSprite(int i) const {
    // A static empty string lets the function return a reference even when the light is missing.
    static const std::string none;
    const AtlasImage* light = i >= 0 && i < 3 ? mLights[static_cast<size_t>(i)].Get() : nullptr;
    return light ? light->spriteName() : none;
}

// The per-frame update: the speed gauge, then the cars, the red-light check and the clock; a
// settlement ends the frame's work.
void UIWoodenMan::OnUpdate() {
    const WoodenManItem* player = PlayerCar();
    const float speed = player ? player->Speed : 0.0f;
    // The gauge is refreshed before the game-over check, so it follows the car after the
    // settlement too. A speed of 1.2 shows as "120KM"; the slider takes the share of the maximum,
    // or 0 when the maximum is not positive.
    if (engine::Text* text = mSpeedText.Get()) text->SetText(engine::Format("{0:F0}KM", speed * 100.0f));
    const float max = GameConst::WOODEN_MAN_MAX_SPEED();
    if (engine::Slider* slider = mSpeedSlider.Get()) slider->SetValue(max > 0.0f ? speed / max : 0.0f);
    if (mIsGameOver) return;
    const float dt = MiniGameClock::FrameSeconds();
    if (mStartDelayTime > 0.0f) {
        mStartDelayTime -= dt;
        return;
    }
    if (mGameTime <= 0.0f) return;
    // The tick comes before the shooting, and the order matters twice: a computer's car that
    // brakes in its tick already has speed 0 when the check comes, and a player who crosses the
    // line on a red frame wins before a shot can fall.
    if (mGameNode.GameStatus != EWoodenManGameStatus::READY && TickCars()) return;
    if (mGameNode.GameStatus == EWoodenManGameStatus::STOP) ShootMovingCars();
    // The clock starts after the start delay and also runs through the short ready wait, when the
    // cars do not tick yet.
    mGameTime -= dt;
    if (engine::Text* timer = mTimer.Get()) timer->SetText(engine::Format("{0:F0}", std::max(mGameTime, 0.0f)));
    if (mGameTime <= 0.0f) SettleAccounts(false, true);
}

// True when the player's car reached the end line (the game is settled).
bool UIWoodenMan::TickCars() {
    if (WoodenManItem* player = PlayerCar()) {
        // Only the player's speed is set here, from the finger; computer cars choose theirs inside
        // OnTick. This happens before the tick, so a press or release acts in the same frame.
        if (mIsFingerDown) {
            player->DoAccelerate();
        } else {
            player->DoSlowDown();
        }
    }
    const float endY = mEndLine.Get() ? mEndLine.Get()->anchoredPosition().y : 0.0f;
    for (size_t i = 0; i < mItemList.size(); ++i) {
        WoodenManItem* car = mItemList[i].Get();
        if (!car) continue;
        car->OnTick(mGameNode);
        engine::RectTransform* rt = car->sceneObject()->rectTransform();
        // A car has arrived once its position is a full car height past the line: with the line at
        // 400 and a height of 80, at 480. Dead cars are skipped, which also keeps an arrived car
        // from being passed again, since Pass sets that status.
        if (car->Status == EWoodenManItemStatus::DEAD || rt->anchoredPosition().y < endY + rt->rect().height) continue;
        car->Pass();
        // Computer cars may arrive first without ending the game; only the player's arrival does.
        if (i == 0) {
            SettleAccounts(true, true);
            return true;
        }
    }
    return false;
}

void UIWoodenMan::ShootMovingCars() {
    for (const auto& ref : mItemList) {
        WoodenManItem* car = ref.Get();
        // This runs on every red frame, so the dead status set below is what limits a car to one
        // ray.
        if (!car || car->Status == EWoodenManItemStatus::DEAD || car->Speed <= 0.0f) continue;
        car->Dead();
        KillCar(car);
    }
}

void UIWoodenMan::KillCar(WoodenManItem* car) {
    engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(kRayPath, "", true, false, 4, 4);
    auto* ray = obj ? obj->GetComponent<WoodenRay>() : nullptr;
    engine::RawImage* figure = mNPCFigure.Get();
    if (!ray || !figure) return;
    BehaviourExtend::SetRoot(obj, &sceneObject()->transform(), false);
    // The ray completes 1.5 seconds later, when the cars may already have been given back, so the
    // callback holds a Ref that OnRayCompleted checks before use.
    engine::Ref<WoodenManItem> target(car);
    ray->Play(figure->sceneObject()->rectTransform(), glm::vec2(0.0f, -30.0f), car->sceneObject()->rectTransform(),
              [this, target] { OnRayCompleted(target); });
}

void UIWoodenMan::OnRayCompleted(engine::Ref<WoodenManItem> ref) {
    WoodenManItem* car = ref.Get();
    if (!car) return;
    car->ShowDestoryPPS();
    // The player loses when the ray has finished, not when the car is hit; a computer's car only
    // explodes.
    if (car == PlayerCar()) SettleAccounts(false, true);
}

engine::Routine UIWoodenMan::LightRoutine() {
    const float dt = MiniGameClock::FrameSeconds();
    // g and r are the lengths of the coming green and red phases. Both start at their base values
    // and shrink after each use, so the first round has the full times.
    float g = GameConst::WOODEN_MAN_BASE_ROUND_TIME();
    float r = GameConst::WOODEN_MAN_BASE_FACE_TIME();
    mRoundTime = g;
    mFaceTime = r;
    mGameNode.GameStatus = EWoodenManGameStatus::READY;
    // The turn waits 2 seconds and lasts 0.5, so her back is turned at about 2.5 seconds, before
    // the 3-second start delay ends.
    TurnHead(360.0f, 0.5f, 2.0f);
    while (mStartDelayTime > 0.0f) co_yield nullptr;
    co_yield MiniGameSettlement::AfterGameSeconds(kReadyWait, {});
    AudioManager* audio = AudioManager::Instance();
    for (;;) {
        mGameNode.GameStatus = EWoodenManGameStatus::RUN;
        audio->StopSound(kSong);
        // The ratio passed with the song grows as the phase shrinks: a base of 6 seconds gives 1.0
        // in the first round and 1.5 once g is down to 4.
        audio->PlayAudio(kSong, AudioManager::SoundType::Normal, 1.0f, GameConst::WOODEN_MAN_BASE_ROUND_TIME() / g, false);
        SetSinging(true);
        SetLights("wuguang");
        SDKManager::Instance().DoVibrate(1);
        for (float t = 0.0f; t < g;) {
            t += dt;
            // The green phase is split into thirds, one light for each. With g = 6, light 0 comes
            // on at once, light 1 at 2 seconds and light 2 at 4. In the last step t reaches g and
            // the quotient is 3, hence the cap at 2.
            SetLight(std::min(2, static_cast<int>(std::floor(t / (g / 3.0f)))), "lvdeng");
            co_yield nullptr;
        }
        // The next green is shorter by a random amount but never below the configured floor: 3.2
        // less a draw of 0.5 stays at 3 when the floor is 3.
        g = std::max(g - RangeDraw(GameConst::WOODEN_MAN_ROUND_OFFSET_TIME()), GameConst::WOODEN_MAN_ROUND_TIME_PROTECT());
        mRoundTime = g;
        SetLights("huangdeng");
        audio->StopSound(kSong);
        SetSinging(false);
        // The setting is in tenths of a second: 10 means 1.0. The head turn takes just as long, so
        // she faces the cars when red begins. The phase is still RUN during yellow: computer cars
        // keep accelerating, and the player has this time to brake.
        const float yellow = static_cast<float>(GameConst::WOODEN_MAN_YELLOW_LIGHT_TIME()) * 0.1f;
        TurnHead(180.0f, yellow, 0.0f);
        co_yield MiniGameSettlement::AfterGameSeconds(yellow, {});
        mGameNode.GameStatus = EWoodenManGameStatus::STOP;
        SetLights("hongdeng");
        for (float t = 0.0f; t < r;) {
            t += dt;
            co_yield nullptr;
        }
        r = std::max(r - RangeDraw(GameConst::WOODEN_MAN_FACE_OFFSET_TIME()), GameConst::WOODEN_MAN_FACE_TIME_PROTECT());
        mFaceTime = r;
        // 360 is the same pose as 0, her back to the cars. The turn overlaps the next green, which
        // starts without waiting for it.
        TurnHead(360.0f, 0.2f, 0.0f);
    }
}

void UIWoodenMan::SetLights(const char* sprite) {
    for (int i = 0; i < 3; ++i) SetLight(i, sprite);
}

void UIWoodenMan::SetLight(int index, const char* sprite) {
    // The green loop calls this every frame, so the sprite and size are touched only when the name
    // changes. The index must be 0 to 2; it is not checked here.
    if (AtlasImage* light = mLights[static_cast<size_t>(index)].Get(); light && light->spriteName() != sprite) {
        light->spriteName(sprite);
        light->SetNativeSize();
    }
}

void UIWoodenMan::TurnHead(float y, float seconds, float delay) {
    engine::Transform* head = mNPCHead.Get();
    if (!head) return;
    TweenExtend::DOLocalRotateEx(head, glm::vec3(0.0f, y, 0.0f), seconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay);
}

void UIWoodenMan::SetSinging(bool on) {
    ParticlePoolService* singing = mNPCSingingPPS.Get();
    if (!singing) return;
    singing->sceneObject()->SetActive(on);
    if (on) singing->Play();
}

void UIWoodenMan::OnFingerDown() {
    // A press before the first green is ignored and leaves the hint up; a finger held since then
    // has to be lifted and pressed again to count.
    if (mGameNode.GameStatus == EWoodenManGameStatus::READY) return;
    ReleaseFingerHint();
    mIsFingerDown = true;
}

void UIWoodenMan::OnFingerUp() {
    if (mGameNode.GameStatus == EWoodenManGameStatus::READY) return;
    mIsFingerDown = false;
}

// At most once per game: a ray that completes after the time ran out, or after the close button, does
// nothing.
void UIWoodenMan::SettleAccounts(bool result, bool isShowResult) {
    if (mIsGameOver) return;
    // Set before anything is paid, so a second call from a late ray or the clock returns at the
    // top.
    mIsGameOver = true;
    StopLightRoutine();
    for (const auto& ref : mItemList) {
        if (WoodenManItem* car = ref.Get()) car->Clear();
    }
    int32_t score = 0;
    if (result) {
        MiniGameSettlement::CreditPassProp(mCfg);
        MiniGameSettlement::CountWonGame();
        score = MiniGameSettlement::DrawInt(20, 30);
    } else {
        score = MiniGameSettlement::DrawInt(100, 121);
    }
    MiniGameSettlement::AddRankScore(score, result);
    // The close button comes this way: it counts and scores as a loss but skips the notice.
    if (!isShowResult) {
        BackToExam(result);
        return;
    }
    // The notice's callback takes no arguments, so the result waits here for
    // BackToExamAfterNotice.
    mLastWin = result;
    MiniGameSettlement::ShowEndNotice(mCfg, "", engine::Action::Bind<&UIWoodenMan::BackToExamAfterNotice>(this), result);
    // Closes the notice after its time; the check covers a notice that is already gone.
    mNoticeTask = TaskManager::Instance()->CreateTask(
        this, MiniGameSettlement::AfterGameSeconds(MiniGameSettlement::kNoticeSeconds, [] {
            if (MiniGameSettlement::IsEndNoticeLoaded()) MiniGameSettlement::CloseEndNotice();
        }),
        true, false);
}

void UIWoodenMan::BackToExamAfterNotice() { BackToExam(mLastWin); }

void UIWoodenMan::BackToExam(bool result) {
    MiniGameSettlement::ResumeExam();
    Hide();
    MiniGameSettlement::ShowResultToast(result);
    if (mIsRank) {
        MiniGameSettlement::ReturnToRank(mCfg, result, kRankToastDelay, engine::Owner(this));
        MiniGameSettlement::RefreshRankPanel();
    }
    mIsRank = false;
}

void UIWoodenMan::OnClickCloseBtn() {
    if (!mIsGameOver) SettleAccounts(false, false);
}

void UIWoodenMan::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // Stops a ray still in flight from settling a game whose panel is hidden.
    mIsGameOver = true;
    ChangeMusic("bgm_main");
    AudioManager* audio = AudioManager::Instance();
    for (const char* sound : {"woodenman_jiguang", "woodenman_baozha", kSong}) audio->StopSound(sound);
    if (mModelView) mModelView->Free();
    mModelView.reset();
    // The gauge hangs under the player's car and must return to the panel before the cars are
    // given back, or it would go with them.
    if (engine::RectTransform* info = mPlayerCarInfo.Get())
        BehaviourExtend::SetRoot(info->sceneObject(), &sceneObject()->transform(), false);
    for (const auto& ref : mItemList) {
        if (WoodenManItem* car = ref.Get()) {
            car->Clear();
            SceneObjectManager::Instance().DestroyObject(car->sceneObject(), true);
        }
    }
    mItemList.clear();
    if (mUpdateRegistered) App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIWoodenMan::OnUpdate>(this));
    mUpdateRegistered = false;
    StopLightRoutine();
    ReleaseFingerHint();
    if (ParticlePoolService* singing = mNPCSingingPPS.Get()) singing->StopAndDestroy();
    mNPCSingingPPS = {};
}

void UIWoodenMan::StopLightRoutine() {
    if (mGameStatusTask) mGameStatusTask->Stop();
    mGameStatusTask.reset();
}

void UIWoodenMan::ReleaseFingerHint() {
    if (ParticlePoolService* finger = mFingerPPS.Get()) finger->StopAndDestroy();
    mFingerPPS = {};
}
