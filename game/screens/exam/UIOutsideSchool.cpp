// The outside school: the walkers' spawning and drawing order, the leaflet count and its recovery, the
// refill, the level-up hint and the curtains.
#include "screens/exam/UIOutsideSchool.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/TextureManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "framework/util/RandomHelper.h"
#include "guide/ERedDotType.h"
#include "guide/GuideManager.h"
#include "guide/RedDotManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIToast.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {

// Runs the street as a per-frame loop: Update refreshes the recovery clock, counts down to the
// next walker, spawns one while there is room and then sorts the walkers for drawing. The leaflet
// count lives in PlayerData, not here; the screen reads it when it writes its texts, and a refill
// announces itself through the NewLeaflets event. The store picture and the finger effects are
// held between calls, and the close button gives them back together with the walkers. OnInit has
// to come first, since it finds the scene objects that the other methods use.
constexpr const char* kStorePicture = "Textures/OutsideSchool/";
constexpr const char* kEnterSignal = "os_std_enter";

void SetActive(engine::SceneObject* obj, bool on) {
    // The state is compared first because UpdateRecoverTime calls this every frame, and an object
    // already in the wanted state is then left alone.
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

void Bind(engine::SceneObject* obj, engine::Action action) {
    if (obj) ClickEventTriggerListener::Get(obj, "click", false)->onClick = action;
}

}  // namespace

// The street's ends lie just off the panel's own width, in its design units, whatever the screen's
// pixels: a walker is born and given back out of sight on any screen.
void UIOutsideSchool::OnInit(const ObjectArray& /*parameters*/) {
    // This total is read once and serves the text only; the tests for a full stock read the
    // constant again.
    _totalCount = GameConst::MAX_LEAFLET_CNT();
    mStudents = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Students"));
    if (engine::SceneObject* door = GetSceneObjectByName("BG/Students/targetPos"))
        mDoorTrans = engine::Ref<engine::Transform>(&door->transform());
    mAdButton = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Bottom/FlyersBG/ADButton"));
    mAdIcon = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Bottom/FlyersBG/ADButton/AdIcon"));
    mLevelUpButton =
        engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Bottom/FlyersBG/LevelUpButton"));
    mCountText =
        engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/Bottom/FlyersBG/FlyerCountBg/Text"));
    mRecover = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Bottom/FlyersBG/Recover"));
    mRecoverTime =
        engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/Bottom/FlyersBG/Recover/RecoverTime"));
    mStoreImg = engine::Ref<engine::RawImage>(GetComponentByName<engine::RawImage>("BG/RawImage"));
    mTopImage = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/TopImage"));
    mBottomImage = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/BottomImage"));
    if (engine::SceneObject* street = mStudents.Get(); street && street->rectTransform()) {
        // Half the width plus the margin gives the two ends: a street 750 wide gives 375 + 50, so
        // 425 and -425. Without a street the defaults from the class stay in force.
        const float half = street->rectTransform()->rect().width / 2.0f + kStreetMargin;
        _limitPosX = {half, -half};
    }
    if (RedDotManager* dots = GameCtrl::Instance().RedDotCtrl(); dots && mLevelUpButton)
        dots->BindRedDot(ERedDotType::STORELEVELUP, &mLevelUpButton->transform(), "RedDot");
    Bind(GetSceneObjectByName("BG/Bottom/ButtonClose"),
         engine::Action::Bind<&UIOutsideSchool::onClickCloseBtn>(this));
    Bind(mAdButton.Get(), engine::Action::Bind<&UIOutsideSchool::onClickAdBtn>(this));
    Bind(mLevelUpButton.Get(), engine::Action::Bind<&UIOutsideSchool::onClickLevelUpBtn>(this));
    PEventSystem::Instance().RegisterEvent(PEvent::NewLeaflets, this);
}

void UIOutsideSchool::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    GameCtrl::Instance().ChangedBGM("bgm_outside");
    AddBlackMask(false, kMaskAlpha);
    OnShowEffect(true);
    // The picture is fetched only when none is held. The close button drops it, so the next
    // opening loads the one for the store level of that moment.
    if (!_storeTexture) {
        const PlayerProperty* info = PlayerData::Instance().Info();
        _storeTexture =
            TextureManager::Instance().GetTexture2D(kStorePicture + std::to_string(info->StoreLevel));
    }
    if (engine::RawImage* picture = mStoreImg.Get(); picture && _storeTexture)
        picture->SetTexture(_storeTexture);
    UpdateLeafletText();
    SetActive(mRecover.Get(), LeftCount() < GameConst::MAX_LEAFLET_CNT());
    CheckLevelUpHint();
    SetActive(mAdIcon.Get(),
              PlayerData::Instance().Info()->FreeAddLeaflets >= GameConst::FREE_ADD_LEAFLETS());
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Propaganda, false, "");
}

void UIOutsideSchool::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    GameCtrl::Instance().ChangedBGM("bgm_main");
}

bool UIOutsideSchool::OnEvent(PEvent evt, const PEventInfo& info) {
    // The text is refreshed before the base class gets the event, and the result returned is that
    // of the base class.
    if (evt == PEvent::NewLeaflets) UpdateLeafletText();
    return BaseUI::OnEvent(evt, info);
}

// A store level without a row of type 1 offers no level-up hint.
void UIOutsideSchool::CheckLevelUpHint() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    // Once StoreFinger is set in the player's data the hint is skipped before any row is looked
    // up.
    if (info->StoreFinger) return;
    const StoreCfg* row = ConfigManager::Instance().GetStoreCfg(1, info->StoreLevel);
    if (row == nullptr) return;
    // Both the popularity and the coins must reach the row's values, and being equal is enough.
    // With 100 popularity and 500 coins required, 100 and 499 show nothing.
    if (info->Popularity >= row->Popularity && info->Coin >= engine::Decimal(row->Price)) ShowLevelUpFinger();
}

void UIOutsideSchool::UpdateLeafletText() {
    if (engine::Text* text = mCountText.Get())
        text->SetText(std::to_string(LeftCount()) + "/" + std::to_string(_totalCount));
}

int32_t UIOutsideSchool::LeftCount() const {
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info ? info->OwnLeaflets : 0;
}

void UIOutsideSchool::OnShowEffect(bool isShow) {
    for (engine::SceneObject* curtain : {mTopImage.Get(), mBottomImage.Get()}) {
        if (curtain == nullptr) continue;
        engine::Transform* t = &curtain->transform();
        if (isShow) {
            TweenExtend::DOKillEx(t);
            // Opening shrinks both curtains to zero height over 0.2 seconds. The other branch puts
            // them back to full size at once, so that the next opening has something to shrink. A
            // running tween is ended first so that two do not write the same scale.
            TweenExtend::DOScaleYEx(t, 0.0f, kCurtainSeconds).SetEase(engine::Ease::InQuad);
        } else {
            t->SetLocalScale(glm::vec3(1.0f));
        }
    }
}

void UIOutsideSchool::UpdateStore() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    std::shared_ptr<engine::Texture> picture =
        TextureManager::Instance().GetTexture2D(kStorePicture + std::to_string(info->StoreLevel));
    // The new picture is checked before the old one is let go, so a missing texture leaves the
    // street with the picture it already has.
    if (!picture) {
        engine::Log::Warning("贴图资源缺失!!!!");
        return;
    }
    // The old picture is unloaded only if it differs from the new one; when both are the same
    // texture, unloading would take away the one about to be shown.
    if (_storeTexture && _storeTexture != picture) TextureManager::Instance().UnloadTexture2D(_storeTexture);
    _storeTexture = picture;
    if (engine::RawImage* image = mStoreImg.Get()) image->SetTexture(_storeTexture);
}

void UIOutsideSchool::Update() {
    UpdateRecoverTime();
    // The wait starts at 0.8 and loses the frame time: with frames of 0.25 it goes 0.55, 0.30,
    // 0.05, -0.20, and the fourth frame spawns. While the street is full it stays at or below
    // zero, so a freed place is filled without another wait.
    if (_delayTime >= 0.0f) _delayTime -= engine::Time::deltaTime();
    if (static_cast<int32_t>(_currentStudents.size()) < GameConst::OUTSIDESTUDENT_MAXCOUNT() &&
        _delayTime <= 0.0f)
        SpawnStudent();
    SortStudents();
}

// Minutes always, hours from one hour on (04:09).
void UIOutsideSchool::UpdateRecoverTime() {
    if (LeftCount() >= GameConst::MAX_LEAFLET_CNT()) {
        SetActive(mRecover.Get(), false);
        return;
    }
    const float left = PlayerData::Instance().RecoverTime();
    // With no time left to show, the clock keeps its last text and visibility until the count or
    // the time changes.
    if (left <= 0.0f) return;
    SetActive(mRecover.Get(), true);
    if (engine::Text* text = mRecoverTime.Get())
        text->SetText(GameUtils::ConvertTime2(static_cast<int64_t>(left), false, true));
}

void UIOutsideSchool::SpawnStudent() {
    engine::SceneObject* street = mStudents.Get();
    if (street == nullptr) return;
    engine::Random& random = engine::Engine::Instance().random();
    // The outcome is drawn before the kind, because DrawStudentKind picks from a different list
    // for a walker who will refuse.
    const bool isSucceed = random.Range(0, 101) <= GameConst::OUTSIDESTUDENT_SUCCEED();
    const int32_t kind = DrawStudentKind(isSucceed);
    _studentCfg = ConfigManager::Instance().GetStudenCfg(kind);
    if (_studentCfg == nullptr) {
        // A kind without a row still sets a new wait, so the draw is repeated after a pause and
        // not in every frame.
        _delayTime = random.Range(0.5f, 1.0f);
        return;
    }
    _studentId = kind;
    auto* walker =
        SceneObjectManager::Instance().GetObject<OutsideStudent>(kStudentPath, "", true, false, 4, 4);
    // Here the wait is not renewed, so the next Update tries again at once.
    if (walker == nullptr) return;
    walker->SetIsSucceed(isSucceed);
    // The walker is hung under the street and given his outcome and model before Born starts him,
    // and he joins the list after that.
    BehaviourExtend::SetRoot(walker->sceneObject(), &street->transform(), true);
    walker->SetModel(_studentCfg->ModelPath, kind);
    walker->Born();
    _currentStudents.emplace_back(walker);
    _delayTime = random.Range(0.5f, 1.0f);
    GuideManager::Instance().OnSendGuideSignal(kEnterSignal);
}

// A refusal comes from a kind still locked when there is one; every other walker is of a kind the
// school's gate can let in now. No kind at all (0) brings no walker.
int32_t UIOutsideSchool::DrawStudentKind(bool isSucceed) {
    if (!isSucceed) {
        const std::vector<int32_t>* locked = PlayerData::Instance().UnlockStudentIds();
        if (locked && !locked->empty()) {
            // The number drawn is used as an index without a further check, so it has to stay
            // below the list's size. An empty list has been ruled out above.
            _randomIndex = engine::Engine::Instance().random().Range(0, static_cast<int32_t>(locked->size()));
            return (*locked)[static_cast<size_t>(_randomIndex)];
        }
    }
    SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    if (school == nullptr) return 0;
    // The list is kept in a local until the Id has been read, and the Id leaves as a plain number,
    // so no pointer to the pick outlives this call.
    auto weights = school->CurStudentWeightList();
    const StudentRandomObj* picked = RandomHelper::GetRandomObject(weights);
    return picked ? picked->Id : 0;
}

// Lower walkers are drawn in front: the highest first, each moved to the end of the street's children.
// Sorted in place, without a buffer, as it runs every frame.
void UIOutsideSchool::SortStudents() {
    // References whose walker is gone are removed first, because the comparison and the loop below
    // use each one without a null check.
    std::erase_if(_currentStudents, [](const engine::Ref<OutsideStudent>& s) { return !s; });
    std::sort(_currentStudents.begin(), _currentStudents.end(), [](const auto& a, const auto& b) {
        return a->transform().localPosition().y > b->transform().localPosition().y;
    });
    // Heights of -120, -200 and -280 are moved to the end in that order, so the walker at -280
    // becomes the last child and is drawn over the others. Other children of the street, such as
    // the door position, end up before them all.
    for (const auto& student : _currentStudents) student->sceneObject()->SetAsLastSibling();
}

void UIOutsideSchool::RemoveStudent(const OutsideStudent* student) {
    std::erase_if(_currentStudents,
                  [student](const engine::Ref<OutsideStudent>& s) { return s.Get() == student; });
}

std::vector<OutsideStudent*>& UIOutsideSchool::GetRandomOutsideStudent() {
    // The list is cleared and refilled, so a caller still holding the reference from an earlier
    // call sees the new contents.
    mRandomOSList.clear();
    for (const auto& ref : _currentStudents)
        if (OutsideStudent* student = ref.Get(); student && !student->IsClicked())
            mRandomOSList.push_back(student);
    return mRandomOSList;
}

void UIOutsideSchool::ShowFinger() {
    if (_fingerPPS) return;
    engine::SceneObject* button = mAdButton.Get();
    // The finger is hung on the button's first child, so a button without children gets none.
    // ADBtnClickCallBack compares against the same child when it takes the finger back.
    if (button == nullptr || button->childCount() == 0) return;
    ParticlePoolService* finger = SceneObjectManager::Instance().AddEffect(
        kFingerEffect, &button->GetChild(0)->transform(), false, true);
    if (finger == nullptr) return;
    finger->Play();
    _fingerPPS = engine::Ref<ParticlePoolService>(finger);
}

void UIOutsideSchool::ShowLevelUpFinger() {
    if (_levelUpFingerPPS) return;
    engine::SceneObject* button = mLevelUpButton.Get();
    if (button == nullptr) return;
    ParticlePoolService* finger =
        SceneObjectManager::Instance().AddEffect(kFingerEffect, &button->transform(), true, true);
    if (finger == nullptr) return;
    finger->Play();
    _levelUpFingerPPS = engine::Ref<ParticlePoolService>(finger);
}

void UIOutsideSchool::ReturnLevelUpFinger() {
    if (ParticlePoolService* finger = _levelUpFingerPPS.Get())
        SceneObjectManager::Instance().DestroyObject(finger->sceneObject(), true);
    // The reference is emptied even when its finger is already gone, which lets ShowLevelUpFinger
    // make a new one later.
    _levelUpFingerPPS.Reset();
}

void UIOutsideSchool::onClickCloseBtn() {
    for (const auto& ref : _currentStudents) {
        if (OutsideStudent* student = ref.Get()) student->GiveBack(true);
    }
    _currentStudents.clear();
    if (_storeTexture) TextureManager::Instance().UnloadTexture2D(_storeTexture);
    _storeTexture.reset();
    OnShowEffect(false);
    ReturnLevelUpFinger();
    Hide();
}

void UIOutsideSchool::onClickAdBtn() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_fullLeaflets, false, "");
    PlayerProperty* info = PlayerData::Instance().Info();
    // With 3 free refills, a count of 2 still refills at once and becomes 3, which turns the
    // advertisement icon on. The next tap then goes to the advertisement, and the leaflets come
    // from OnAdRewarded, not from the tap.
    if (info->FreeAddLeaflets < GameConst::FREE_ADD_LEAFLETS()) {
        ADBtnClickCallBack();
        info->FreeAddLeaflets += 1;
        SetActive(mAdIcon.Get(), info->FreeAddLeaflets >= GameConst::FREE_ADD_LEAFLETS());
        UIToast::ShowToast("传单增加成功");
        return;
    }
    sdk.ShowRewardAd(ERewardAdType::ADD_LEAFLETS, engine::Action::Bind<&UIOutsideSchool::OnAdRewarded>(this),
                     engine::Action{});
}

void UIOutsideSchool::OnAdRewarded() {
    UIToast::ShowToast("传单增加成功");
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_fullLeaflets, false, "");
    ADBtnClickCallBack();
}

// The refill finger is taken back only while it still shows under this button: an ended finger may
// already serve another button from the shared pool.
void UIOutsideSchool::ADBtnClickCallBack() {
    if (ParticlePoolService* finger = _fingerPPS.Get()) {
        engine::SceneObject* button = mAdButton.Get();
        const bool ours = button && button->childCount() > 0 &&
                          finger->transform().parent() == &button->GetChild(0)->transform();
        if (ours && finger->sceneObject()->activeInHierarchy() && finger->IsPlaying())
            SceneObjectManager::Instance().DestroyObject(finger->sceneObject(), true);
    }
    _fingerPPS.Reset();
    // The count is set to 15, not raised by 15. It is stored before the broadcast, because those
    // who receive the event read it from PlayerData.
    PlayerData::Instance().SetLeafletsCount(kRefillLeaflets);
    PEventSystem::Instance().BroadcastEvent(PEvent::NewLeaflets, this);
}

// The store level-up pop-up (opened by name) calls back OnShowEffect and UpdateStore after a level-up.
void UIOutsideSchool::onClickLevelUpBtn() {
    // The hint is removed before the pop-up is requested, so it goes away even when no pop-up can
    // be made.
    ReturnLevelUpFinger();
    BaseUI* levelUp = UIManager::Instance().AddView("UIStoreLevelUp");
    if (levelUp == nullptr) return;
    levelUp->Init();
    levelUp->Show();
}
