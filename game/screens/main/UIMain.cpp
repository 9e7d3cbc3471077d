// The main HUD: finding its controls, setting it up once, showing it, and its event handlers.
#include "screens/main/UIMain.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/core/Color.h"
#include "engine/runtime/StateReset.h"
#include "engine/text/Format.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "guide/RedDotManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/WidgetCurrency.h"
#include "simulation/world/GameCtrl.h"

namespace {

// Builds the HUD once, then keeps its widgets in step with the player data. OnInit finds the
// controls by path first, because the tweens, taps and effects set up after it use those
// references. OnShown sends some of the HUD's own events, so the first display and later changes
// go through the same OnEvent switch and refresh methods. Those methods read PlayerData afresh;
// the only value taken from an event here is the feature id of an unlock. Controls that were not
// found are mostly skipped by null checks.
engine::SceneObject* ObjAt(engine::Transform* root, std::string_view path) {
    return GameUtils::GetSceneObjectByName(path, root);
}

// A path that finds nothing gives null, so the member that stores the result is simply empty.
engine::RectTransform* RtAt(engine::Transform* root, std::string_view path) {
    engine::SceneObject* obj = ObjAt(root, path);
    return obj ? obj->rectTransform() : nullptr;
}

// Takes the root before the path, like ObjAt and RtAt, so the binding lists below read alike.
template <class T>
T* ComAt(engine::Transform* root, std::string_view path) {
    return GameUtils::GetComponentByName<T>(path, root);
}

// Exists for its initialiser, which registers ResetStatics while the program's static objects are
// set up. The constant is not read afterwards, hence the attribute.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UIMain::ResetStatics);

constexpr const char* kClickSound = "click";

// The HUD's events, registered in this order for its whole life.
constexpr PEvent kEvents[] = {
    PEvent::StudentCompleted,    PEvent::NewLeaflets,        PEvent::SustainableIncomeValueChanged,
    PEvent::CompleteGuideTask,   PEvent::CancelScreenInput,  PEvent::SystemUnlocked,
    PEvent::DoGuideTaksEvent,    PEvent::AddOrnamentDelivery, PEvent::DeliveryOrnament,
    PEvent::ReachedAchievement,  PEvent::ReachedAchievementTask,
};

// Does nothing for an empty reference or an object already in the wanted state, so refresh methods
// can call it on every event without switching the object again.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

// The handler is assigned, not added: binding the same object twice leaves the later handler in
// force. A null object is skipped.
void BindTap(engine::SceneObject* obj, engine::Action handler) {
    if (obj) ClickEventTriggerListener::Get(obj, kClickSound, false)->onClick = std::move(handler);
}

// An empty reference counts as inactive.
bool IsActive(const engine::Ref<engine::SceneObject>& obj) {
    engine::SceneObject* o = obj.Get();
    return o && o->activeSelf();
}

}  // namespace

// Has to run before any other setup step, since the members are empty until then. The paths start
// at the HUD's own transform and must match the node names of its template.
void UIMain::BindControls() {
    engine::Transform* root = &transform();
    BindCenter(root);
    BindBottom(root);
    BindAboveCenter(root);
    BindTop(root);
}

void UIMain::BindCenter(engine::Transform* root) {
    mPickUpRoot = RtAt(root, "Center/PickUpRoot");
    mAccidentItemRoot = RtAt(root, "Center/AccidentItemRoot");
    mInteractiveItemRoot = RtAt(root, "Center/InteractiveItemRoot");
    mReceptionGO = ObjAt(root, "Center/ReceptionItem");
    mReceptionText = ComAt<engine::Text>(root, "Center/ReceptionItem/Image/IncomeCount");
    // One node is kept twice: here as a rect transform and below, in mTeacherStateBtn, as a scene
    // object.
    mTeacherStateRt = RtAt(root, "Center/TeacherState");
    mTeacherArrowBG = ObjAt(root, "Center/TeacherState/ArrowBG");
    mTeacherStateArrow = ComAt<AtlasImage>(root, "Center/TeacherState/ArrowBG/Arrow");
    mTeacherStateRoot = RtAt(root, "Center/TeacherState/Zone");
    mTeacherStateBtn = ObjAt(root, "Center/TeacherState");
    mCarSubjectPassRoot = RtAt(root, "Center/CarSubjectPassRoot");
    mAssistClickRoot = RtAt(root, "Center/AssistClickRoot");
    mAchievementRoot = RtAt(root, "Center/Achievement");
    // From here on the paths are relative to the achievement panel, not to the HUD's root.
    engine::Transform* ach = mAchievementRoot.Get();
    mAchiSlider = ComAt<engine::Slider>(ach, "Slider");
    mAchBG = ComAt<AtlasImage>(ach, "TitleBG");
    mAchHunmanImage = ComAt<AtlasImage>(ach, "TitleHuman");
    mAchName = ComAt<engine::Text>(ach, "AchName");
    mAchBtn = ObjAt(ach, "AchBtn");
    mAch = ObjAt(ach, "BG");
    mAchRedDot = ObjAt(ach, "RedDot");
    mAtlasBtn = ObjAt(root, "Center/AtlasBtn");
    mAtlasBtnRoot = RtAt(root, "Center/AtlasBtn");
    mSignInBtn = ObjAt(root, "Center/SignInBtn");
    mSignInLight = RtAt(root, "Center/SignInBtn/Light");
}

void UIMain::BindBottom(engine::Transform* root) {
    mPassedCntBtn = ObjAt(root, "Bottom/PassedCntBtn");
    // The moving child of the next node: StartExamGleam slides this one, while RefreshGraduates
    // switches its parent on and off.
    mPassedBtnFlash = ObjAt(root, "Bottom/PassedCntBtn/Flash/FlashEffect");
    mPassedBtnFlashGO = ObjAt(root, "Bottom/PassedCntBtn/Flash");
    mPassedCntSlider = ComAt<engine::Slider>(root, "Bottom/PassedCntBtn/Slider");
    mPassedCntLabel = ComAt<engine::Text>(root, "Bottom/PassedCntBtn/Slider/Progress");
    mLockExamBtn = ObjAt(root, "Bottom/LockExamBtn");
    mLockExamTimer = ComAt<engine::Text>(root, "Bottom/LockExamBtn/Timer");
    mPropagandaBtn = ObjAt(root, "Bottom/PropagandaBtn");
    mPropagandaSlider = ComAt<engine::Slider>(root, "Bottom/PropagandaBtn/Slider");
    mPropagandaLabel = ComAt<engine::Text>(root, "Bottom/PropagandaBtn/Slider/Progress");
    mPropagandaLockObj = ObjAt(root, "Bottom/PropagandaBtn/Lock");
    mBoostBtn = ObjAt(root, "Bottom/BoostBtn");
    mBoostSlider = ComAt<AtlasImage>(root, "Bottom/BoostBtn/Slider");
    mBoostPointer = RtAt(root, "Bottom/BoostBtn/Pointer");
    mDeliveryBtn = ObjAt(root, "Bottom/Left/DeliveryBtn");
    mDeliveryBtnRedDot = ObjAt(root, "Bottom/Left/DeliveryBtn/RedDot");
    mDeliveryTimerLabel = ComAt<engine::Text>(root, "Bottom/Left/DeliveryBtn/Timer");
    mSchoolManagerBtn = ObjAt(root, "Bottom/Left/SchoolManagerBtn");
    mDriveSchoolRankBtn = ObjAt(root, "Bottom/Left/DriveSchoolRank");
    mDriveSchoolRankRedDot = ObjAt(root, "Bottom/Left/DriveSchoolRank/RedDot");
    mGuideTaskBtn = ObjAt(root, "Bottom/Right/GuideTaskBtn");
    mGuideGO = ObjAt(root, "Bottom/Right/GuideTaskBtn/Icon");
    // The same Icon node as mGuideGO, held here by its animation component.
    mGuideSequenceFrame = ComAt<SequenceFrame>(root, "Bottom/Right/GuideTaskBtn/Icon");
    mGuideOkIcon = ObjAt(root, "Bottom/Right/GuideTaskBtn/Icon/OkIcon");
    mGuideGTIcon = ObjAt(root, "Bottom/Right/GuideTaskBtn/Icon/GanTanIcon");
    mShowTaskBtn = ObjAt(root, "Bottom/Right/GuideTaskBtn/ShowBtn");
    mTaskDesGO = ObjAt(root, "Bottom/Right/GuideTaskBtn/TaskDes");
    mTaskDesText = ComAt<engine::Text>(root, "Bottom/Right/GuideTaskBtn/TaskDes/Text");
    mTaskProgressText = ComAt<engine::Text>(root, "Bottom/Right/GuideTaskBtn/TaskDes/Progress");
    mProfitx2Btn = ObjAt(root, "Bottom/Right/Profitx2Btn");
    mProfitx2Timer = ComAt<engine::Text>(root, "Bottom/Right/Profitx2Btn/Timer");
    mProfitxIcon = ComAt<AtlasImage>(root, "Bottom/Right/Profitx2Btn/Icon");
    mProfitxDoubleIcon = ObjAt(root, "Bottom/Right/Profitx2Btn/DoubleIcon");
}

void UIMain::BindAboveCenter(engine::Transform* root) {
    mSetOutPop = ComAt<AtlasImage>(root, "AboveCenter/SetOutPop");
    mSetOutCarIcon = ComAt<AtlasImage>(root, "AboveCenter/SetOutPop/CarIcon");
    mSetOutSlider = ComAt<AtlasImage>(root, "AboveCenter/SetOutPop/Slider");
    mSetOutUpRT = RtAt(root, "AboveCenter/SetOutPopUp");
    mSetOutUpCG = ComAt<engine::CanvasGroup>(root, "AboveCenter/SetOutPopUp");
    mNotSuitStudentBtn = RtAt(root, "AboveCenter/NotSuitStudentBtn");
    mNotSuitStudentPop = ComAt<AtlasImage>(root, "AboveCenter/NotSuitStudentBtn/Pop");
    mNotSuitCarIcon = ComAt<AtlasImage>(root, "AboveCenter/NotSuitStudentBtn/Pop/CarIcon");
    mNotSuitSlider = ComAt<AtlasImage>(root, "AboveCenter/NotSuitStudentBtn/Pop/Slider");
    mDialogPop_STD = ComAt<AtlasImage>(root, "AboveCenter/DialogPop_STD");
    mDialogPop_TCHR = ComAt<AtlasImage>(root, "AboveCenter/DialogPop_TCHR");
    mDialogPop_CAR = ComAt<AtlasImage>(root, "AboveCenter/DialogPop_CAR");
    mDialogPop_BM = ComAt<AtlasImage>(root, "AboveCenter/DialogPop_BM");
    mDialogPopContent_STD = ComAt<engine::Text>(root, "AboveCenter/DialogPop_STD/Value");
    mDialogPopContent_TCHR = ComAt<engine::Text>(root, "AboveCenter/DialogPop_TCHR/Value");
    mDialogPopContent_CAR = ComAt<engine::Text>(root, "AboveCenter/DialogPop_CAR/Value");
    mDialogPopContent_BM = ComAt<engine::Text>(root, "AboveCenter/DialogPop_BM/Value");
    mScreenEffect = ComAt<AtlasImage>(root, "AboveCenter/ScreenEffect");
    mScreenEffectMK = ComAt<AtlasImage>(root, "AboveCenter/ScreenEffectMK");
    BindVisitor(mAngel, root, "AboveCenter/Angel");
    BindVisitor(mMagnetoKing, root, "AboveCenter/MagnetoKing");
}

void UIMain::BindTop(engine::Transform* root) {
    mSetToggleBtn = ComAt<AtlasImage>(root, "Top/Right/SetToggleBtn");
    mSettingZoneRt = RtAt(root, "Top/Right/SettingZone");
    mSettingZoneCG = ComAt<engine::CanvasGroup>(root, "Top/Right/SettingZone");
    mSettingBtn = ObjAt(root, "Top/Right/SettingZone/SettingBtn");
    // Emptied first, so that binding again would not list the children twice.
    mSettingZoneChilds.clear();
    engine::RectTransform* zone = mSettingZoneRt.Get();
    if (!zone) return;
    for (size_t i = 0; i < zone->sceneObject()->childCount(); ++i) {
        // Children without a rect transform are left out, so OnInit can read a position from each
        // stored entry.
        if (auto* child = zone->sceneObject()->GetChild(i)->rectTransform()) mSettingZoneChilds.emplace_back(child);
    }
}

void UIMain::OnInit(const ObjectArray& parameters) {
    BaseUI::OnInit(parameters);
    BindControls();
    // The template's size and, on the next line, the children's positions are recorded at setup,
    // before a tap on the toggle can reach its handler. The positions are keyed by reference id,
    // not by index.
    if (engine::RectTransform* zone = mSettingZoneRt.Get()) mSetZoneSizeDelta = zone->sizeDelta();
    for (const auto& child : mSettingZoneChilds) mSetChildPosMap[child.id()] = child->anchoredPosition();
    StartLoopingTweens();
    if (engine::RectTransform* pointer = mBoostPointer.Get()) pointer->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    BindClicks();
    RegisterEvents();
    WidgetCurrency::InstallCurrency(nullptr);
    // The red dots are bound only when the game controller exists; asking HasInstance first avoids
    // calling Instance without one.
    if (RedDotManager* redDots = GameCtrl::HasInstance() ? GameCtrl::Instance().RedDotCtrl() : nullptr) {
        redDots->BindRedDot(ERedDotType::DRIVEMANAGER, &transform(), "Bottom/Left/SchoolManagerBtn/RedDot");
        redDots->BindRedDot(ERedDotType::PASSED, &transform(), "Bottom/PassedCntBtn/RedDot");
        redDots->BindRedDot(ERedDotType::PROFITX2, &transform(), "Bottom/Right/Profitx2Btn/RedDot");
        // Passes the object already found by BindCenter, where the three above give a path from
        // the HUD's root.
        redDots->BindRedDot(ERedDotType::ACHIEVEMENT, mAchRedDot.Get());
    }
    // This dot is not bound to the red-dot manager here; it is simply switched on at setup.
    SetActive(mDriveSchoolRankRedDot, true);
    SetUpScreenEffects();
    SetUpBoostEffect();
    // Starting values for the timers, set here and not in OnShown, so hiding and showing the HUD
    // does not reset them.
    mPickUpFingerCD = 10.0f;
    mFingerCD = GameConst::MAIN_FINGERCD();
    mAngel.cdTime = static_cast<float>(GameConst::ANGEL_FIRST_CD_TIME());
    mMagnetoKing.cdTime = static_cast<float>(GameConst::MAGNETOKING_FIRST_CD_TIME());
    mDropPieCDTime = static_cast<float>(GameConst::DROP_PIE_FIRST_TIME());
    SetUpGuideFigure();
    CheckBangs();
    FitScreenEffects();
    // Calls the tap handler directly, so the HUD starts in the state that a tap on the show button
    // produces.
    OnClickShowTaskBtn();
}

void UIMain::StartLoopingTweens() {
    // One full turn takes 3 seconds. FastBeyond360 is needed because the shortest way to 360
    // degrees is no turn at all, and linear easing keeps the speed even where one loop joins the
    // next.
    TweenExtend::DOLocalRotateEx(mSignInLight.Get(), {0.0f, 0.0f, 360.0f}, 3.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void UIMain::SetUpScreenEffects() {
    for (const auto& glow : {mScreenEffect, mScreenEffectMK}) {
        AtlasImage* image = glow.Get();
        if (!image) continue;
        // Starts as white with zero alpha, so the tween to opaque white changes only the alpha.
        // With the yoyo loop, a glow brightens for 1 second and fades for 1 second, a cycle of 2
        // seconds.
        image->SetColor(GameUtils::ConverHexToColor("#FFFFFF00"));
        TweenExtend::DOColorEx(image, engine::Color::White(), 1.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        // Left switched off after its tween is set up; showing a glow later only takes activating
        // its object.
        image->sceneObject()->SetActive(false);
    }
}

// The spin swirls behind the gauge and the needle while the button is held.
void UIMain::SetUpBoostEffect() {
    engine::SceneObject* button = mBoostBtn.Get();
    if (!button) return;
    // The effect is made a child of the boost button, so it moves with it.
    ParticlePoolService* spin =
        SceneObjectManager::Instance().AddEffect(BOOST_EFFECT, &button->transform(), true, true);
    mBoostPPS = spin;
    if (!spin) return;
    // With anchors and pivot all at the centre, the zero position puts the effect on the middle of
    // the button, whatever the button's size.
    if (engine::RectTransform* rt = spin->sceneObject()->rectTransform()) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The first sibling is drawn first, which puts the effect behind the gauge and the needle.
    spin->sceneObject()->SetSiblingIndex(0);
    spin->Play();
    // Created and started once at setup, then hidden, so a press need not load it.
    spin->sceneObject()->SetActive(false);
}

void UIMain::SetUpGuideFigure() {
    engine::SceneObject* button = mGuideTaskBtn.Get();
    engine::UISkeletonFigure* figure = GameCtrl::Instance().GetSkelvane_UIX(std::string(GUIDE_FIGURE));
    mFigureDB = figure;
    if (figure) figure->SetRaycastTarget(false);  // decoration: taps go to the button below it
    if (button && figure) {
        // The parent is set before the scale and position, because both are local to the button.
        BehaviourExtend::SetRoot(figure->sceneObject(), &button->transform(), true);
        figure->transform().SetLocalScale({120.0f, 120.0f, 120.0f});
        // The new figure joins as the last child, so the icon is moved behind it in the order and
        // is drawn on top.
        if (engine::SceneObject* icon = mGuideGO.Get()) icon->SetAsLastSibling();
        figure->transform().SetLocalPosition({0.0f, 24.0f, 0.0f});
    }
    // Outside the check above, so the icons are refreshed even when no figure could be had.
    PlayGuideFigure();
    RefreshGuideIcons();
}

// The glows reach past the safe-area fit to the screen's edges.
void UIMain::FitScreenEffects() {
    const glm::vec4& inset = SCREEN_SAFE_INSET();
    for (const auto& glow : {mScreenEffect, mScreenEffectMK}) {
        AtlasImage* image = glow.Get();
        engine::RectTransform* rt = image ? image->CachedRect() : nullptr;
        if (!rt) continue;
        // The maximum offset holds right and top, the minimum left and bottom, so the inset is
        // read as z right, x top, w left and y bottom. Each is negated: a w of 30 gives a left
        // offset of -30, which moves that edge 30 outward. At the right and top, outward is
        // positive, so there the inset value has to be negative.
        rt->SetOffsetMax({-inset.z, -inset.x});
        rt->SetOffsetMin({-inset.w, -inset.y});
    }
}

void UIMain::BindClicks() {
    BindTeacherState();
    BindBoostButton();
    BindTap(mPassedCntBtn.Get(), engine::Action::Bind<&UIMain::OnClickExam>(this));
    BindTap(mLockExamBtn.Get(), engine::Action::Bind<&UIMain::OnClickLockExam>(this));
    BindTap(mPropagandaBtn.Get(), engine::Action::Bind<&UIMain::OnClickPropaganda>(this));
    BindTap(mDeliveryBtn.Get(), engine::Action::Bind<&UIMain::OnClickDelivery>(this));
    BindTap(mSchoolManagerBtn.Get(), engine::Action::Bind<&UIMain::OnClickSchoolManager>(this));
    BindTap(mGuideTaskBtn.Get(), engine::Action::Bind<&UIMain::OnClickGuideTask>(this));
    BindTap(mProfitx2Btn.Get(), engine::Action::Bind<&UIMain::OnClickProfitx2>(this));
    BindTap(mReceptionGO.Get(), engine::Action::Bind<&UIMain::OnClickReception>(this));
    // This control is stored as an image, so its scene object is fetched for the tap, and a
    // missing image passes null, which BindTap skips.
    BindTap(mSetToggleBtn ? mSetToggleBtn->sceneObject() : nullptr, engine::Action::Bind<&UIMain::OnClickSetToggle>(this));
    BindTap(mSettingBtn.Get(), engine::Action::Bind<&UIMain::OnClickSetting>(this));
    BindTap(mAtlasBtn.Get(), engine::Action::Bind<&UIMain::OnClickAtlas>(this));
    BindTap(mSignInBtn.Get(), engine::Action::Bind<&UIMain::OnClickSignIn>(this));
    BindTap(mShowTaskBtn.Get(), engine::Action::Bind<&UIMain::OnClickShowTaskBtn>(this));
    // The task description opens the same handler as the guide button, so either can be tapped.
    BindTap(mTaskDesGO.Get(), engine::Action::Bind<&UIMain::OnClickGuideTask>(this));
    BindTap(mDriveSchoolRankBtn.Get(), engine::Action::Bind<&UIMain::OnClickRank>(this));
    // Three parts of the achievement panel share one handler: the button, the background and the
    // title background.
    BindTap(mAchBtn.Get(), engine::Action::Bind<&UIMain::OnClickAchievement>(this));
    BindTap(mAch.Get(), engine::Action::Bind<&UIMain::OnClickAchievement>(this));
    BindTap(mAchBG ? mAchBG->sceneObject() : nullptr, engine::Action::Bind<&UIMain::OnClickAchievement>(this));
    BindVisitorTaps();
}

void UIMain::RegisterEvents() {
    // An event needs both an entry in kEvents, to be delivered, and a case in OnEvent, to have an
    // effect on the HUD.
    for (PEvent evt : kEvents) PEventSystem::Instance().RegisterEvent(evt, this);
}

void UIMain::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    PEventSystem& bus = PEventSystem::Instance();
    // These are addressed to this HUD alone. The empty parameter list matters for SystemUnlocked:
    // OnSystemUnlocked takes it as a request to refresh all feature buttons.
    for (PEvent evt : {PEvent::StudentCompleted, PEvent::NewLeaflets, PEvent::SystemUnlocked})
        bus.SendEvent(evt, static_cast<IPEventHandler*>(this), this, {});
    // These are broadcast, so other registered listeners get them as well; the income dialog, for
    // one, refreshes on SustainableIncomeValueChanged.
    for (PEvent evt : {PEvent::SustainableIncomeValueChanged, PEvent::CompleteGuideTask,
                       PEvent::ReachedAchievementTask})
        bus.BroadcastEvent(evt, this, {});
    SetReceptionPos();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Main, false, "");
    // Has to stay after the SystemUnlocked event: CheckRankButton places its finger only when it
    // finds the button's state differing from the unlock, and setting the state earlier would hide
    // that difference.
    SetActive(mDriveSchoolRankBtn, PlayerData::Instance().IsSystemUnlocked(9, false));
    PlayerData& player = PlayerData::Instance();
    // One non-empty list of the three is enough to show the delivery button. With all three empty
    // it is hidden, which the AddOrnamentDelivery event does not do.
    const bool anyDelivery = !player.DeliveryOrnaments().empty() || !player.ReachRedLevels().empty() ||
                             !player.ReachLevel().empty();
    SetActive(mDeliveryBtn, anyDelivery);
    StartExamGleam();
}

void UIMain::StartExamGleam() {
    engine::SceneObject* gleam = mPassedBtnFlash.Get();
    if (!gleam) return;
    // The previous endless tween is ended first; otherwise each show would add another one moving
    // the same object.
    TweenExtend::DOKillEx(&gleam->transform());
    TweenExtend::DOLocalMoveXEx(&gleam->transform(), 800.0f, 2.0f).SetLoops(-1, engine::LoopType::Restart);
}

bool UIMain::OnEvent(PEvent evt, const PEventInfo& info) {
    switch (evt) {
        case PEvent::StudentCompleted: RefreshGraduates(); break;
        case PEvent::NewLeaflets: RefreshLeaflets(); break;
        case PEvent::DeliveryOrnament: RefreshDeliveryRedDot(); break;
        case PEvent::SustainableIncomeValueChanged: RefreshReceptionItem(); break;
        case PEvent::CompleteGuideTask: OnCompleteGuideTask(); break;
        case PEvent::CancelScreenInput: OnCancelScreenInput(); break;
        // The only case that passes on the event's parameters; the others read what they need from
        // the player data.
        case PEvent::SystemUnlocked: OnSystemUnlocked(info.param); break;
        case PEvent::DoGuideTaksEvent: OnDoGuideTask(); break;
        case PEvent::AddOrnamentDelivery: SetActive(mDeliveryBtn, true); break;
        case PEvent::ReachedAchievement:
        case PEvent::ReachedAchievementTask: RefreshAchievementTitle(); break;
        default: break;
    }
    // The base class gets every event too, including those handled above.
    return BaseUI::OnEvent(evt, info);
}

// Needs the player data to be loaded, as Info is read without a check. The flash turns on at the
// trigger itself: with a trigger of 10, 9 graduates show "9/10" without it, and 10 show "10/10"
// with it.
void UIMain::RefreshGraduates() {
    const int32_t graduates = PlayerData::Instance().Info()->GraduatesNums();
    const int32_t trigger = GameConst::EXAM_TRIGGER_CNT();
    if (engine::Text* label = mPassedCntLabel.Get()) label->SetText(engine::Format("{0}/{1}", graduates, trigger));
    if (engine::Slider* slider = mPassedCntSlider.Get())
        slider->SetValue(Share(static_cast<float>(graduates), static_cast<float>(trigger)));
    SetActive(mPassedBtnFlashGO, graduates >= trigger);
}

// Shows the leaflets owned against the configured maximum, for example "30/50". Like
// RefreshGraduates, it needs loaded player data.
void UIMain::RefreshLeaflets() {
    const int32_t leaflets = PlayerData::Instance().Info()->OwnLeaflets;
    const int32_t max = GameConst::MAX_LEAFLET_CNT();
    if (engine::Text* label = mPropagandaLabel.Get()) label->SetText(engine::Format("{0}/{1}", leaflets, max));
    if (engine::Slider* slider = mPropagandaSlider.Get())
        slider->SetValue(Share(static_cast<float>(leaflets), static_cast<float>(max)));
}

void UIMain::RefreshDeliveryRedDot() {
    SetActive(mDeliveryBtnRedDot, !PlayerData::Instance().ReachRedLevels().empty());
}

void UIMain::RefreshReceptionItem() {
    engine::SceneObject* item = mReceptionGO.Get();
    if (!item) return;
    const int64_t income = PlayerData::Instance().Info()->SustainableIncome;
    // Switched only when the state has to change. Once a payment has zeroed the income, the next
    // event hides the item; the next positive income brings it back.
    if (!item->activeSelf() && income > 0) item->SetActive(true);
    else if (item->activeSelf() && income <= 0) item->SetActive(false);
    // A hidden item keeps its old number, which is not seen: the call that shows the item again
    // goes on to write the new one.
    if (!item->activeSelf()) return;
    if (engine::Text* text = mReceptionText.Get()) text->SetText(std::to_string(income));
}

void UIMain::OnCompleteGuideTask() {
    const TaskData* task = PlayerData::Instance().Info()->GuideTaskInfo.get();
    // The guide button goes away after the last task, recognised by a missing successor id. If
    // task 12 is finished and the map has no 13, the button is hidden; a gap in the ids would
    // therefore end the chain early.
    if (task && task->IsFinish && !ConfigManager::Instance().GuideTaskMap().contains(task->TaskID + 1))
        SetActive(mGuideTaskBtn, false);
    WriteTaskDescription();
    RefreshGuideIcons();
    PlayGuideFigure();
}

void UIMain::OnSystemUnlocked(const ObjectArray& parameters) {
    if (parameters.empty()) {
        RefreshAllButtonStates();
        return;
    }
    // A first parameter that cannot be read becomes 0, which has no case of its own and so
    // refreshes all the buttons.
    RefreshButtonState(ParamAt<int32_t>(parameters, 0, 0));
}

// Redraws the same widgets as OnCompleteGuideTask but does not hide the button, and then decides
// on the achievement finger.
void UIMain::OnDoGuideTask() {
    WriteTaskDescription();
    PlayGuideFigure();
    RefreshGuideIcons();
    DecideAchievementFinger();
}

// The cases are the feature ids that have a control here. Another id falls back to refreshing
// everything, so a new feature still works without its own case, at the cost of a few extra
// checks.
void UIMain::RefreshButtonState(int32_t featureId) {
    switch (featureId) {
        case 1: RefreshOutsideSchoolLock(); break;
        case 3: RefreshGuideTaskButton(); break;
        case 9: CheckRankButton(); break;
        case 13: RefreshSignInButton(); break;
        default: RefreshAllButtonStates(); break;
    }
}

void UIMain::RefreshAllButtonStates() {
    RefreshOutsideSchoolLock();
    RefreshGuideTaskButton();
    RefreshSignInButton();
    CheckRankButton();
}

void UIMain::RefreshOutsideSchoolLock() {
    // Inverted compared with the other features: the button stays in place and the lock over it is
    // shown until feature 1 is unlocked.
    SetActive(mPropagandaLockObj, !PlayerData::Instance().IsSystemUnlocked(1, false));
}

void UIMain::RefreshGuideTaskButton() { SetActive(mGuideTaskBtn, PlayerData::Instance().IsSystemUnlocked(3, false)); }

void UIMain::RefreshSignInButton() { SetActive(mSignInBtn, PlayerData::Instance().IsSystemUnlocked(13, false)); }

void UIMain::CheckRankButton() {
    const bool unlocked = PlayerData::Instance().IsSystemUnlocked(9, false);
    // Acts only on a change, so repeated events leave the button alone. The finger is placed the
    // first time and kept in mRankFingerPPS; later changes do not create a second one.
    if (IsActive(mDriveSchoolRankBtn) != unlocked) {
        SetActive(mDriveSchoolRankBtn, unlocked);
        if (!mRankFingerPPS) mRankFingerPPS = PlaceFinger(mDriveSchoolRankBtn.Get());
    }
    // When both fingers exist, the achievement's takes precedence and the rank's is hidden. The
    // two calls below run on each check, even without a change, so the general and pick-up fingers
    // are hidden whenever this method runs.
    if (mAchFingerPPS && mRankFingerPPS) SetFingerVisible(mRankFingerPPS, false);
    SetFingerVisible(mFingerPPS, false);
    SetFingerVisible(mPickUpFingerPPS, false);
}
