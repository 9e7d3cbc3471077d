// The main HUD's buttons: what each tap opens, the settings fold and the guide-task description fold.
#include "data/player/PlayerData.h"
#include "data/config/GameConst.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIToast.h"
#include "screens/exam/UISignIn.h"

// Turns taps on the HUD into open views, for the most part through this helper, which runs Init
// before Show and returns null, with neither called, when the manager gives no view. Some handlers
// first check a head count or a system unlock, and some also give back a pointing finger or clear
// a red mark. The two folds keep their state differently: the settings zone uses mIsOpenSetting
// with mIsSetTweening as a lock, while the task description goes by whether its box is active.
BaseUI* UIMain::OpenView(std::string_view name) {
    BaseUI* view = UIManager::Instance().AddView(name);
    if (!view) return nullptr;
    view->Init();
    view->Show();
    return view;
}

void UIMain::OnClickExam() {
    // The limit itself is enough: with a trigger count of 5, four graduates get the toast and five
    // open the exam.
    if (PlayerData::Instance().Info()->GraduatesNums() < GameConst::EXAM_TRIGGER_CNT()) {
        UIToast::ShowToast("待考人数不足，再接再厉！");
        return;
    }
    OpenView("UIExam");
}

void UIMain::OnClickLockExam() { OpenView("UIClearExamCD"); }

void UIMain::OnClickPropaganda() {
    if (!PlayerData::Instance().IsSystemUnlocked(1, true)) return;
    OpenView("UIOutsideSchool");
}

void UIMain::OnClickDelivery() { OpenView("UIDelivery"); }

void UIMain::OnClickSchoolManager() { OpenView("UIDriveManager"); }

void UIMain::OnClickGuideTask() {
    // While the system is locked the finger stays too, since both the view and its return come
    // after this test.
    if (!PlayerData::Instance().IsSystemUnlocked(3, true)) return;
    OpenView("UIGuideTask");
    ReturnFinger(mFingerPPS);
}

void UIMain::OnClickReception() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::click::income::clickIncome, false, "");
    OpenView("UIGetIncome");
}

void UIMain::OnClickSetting() { OpenView("UISetting"); }

void UIMain::OnClickRank() {
    if (engine::SceneObject* dot = mDriveSchoolRankRedDot.Get()) dot->SetActive(false);
    OpenView("UIDriveSchoolRank");
    ReturnFinger(mRankFingerPPS);
}

void UIMain::OnClickAtlas() { OpenView("UIBookcase"); }

// The tap passes true to the same check that the start-up chain calls with false.
void UIMain::OnClickSignIn() { UISignIn::CheckAutoPop(true); }

void UIMain::OnClickAchievement() {
    OpenView("UIAchievement");
    ReturnFinger(mAchFingerPPS);
    // The hint moves on from this button to the rank button, whose own tap gives that finger back.
    SetFingerVisible(mRankFingerPPS, true);
    PlayerData::Instance().ShowAchRed = false;
}

void UIMain::OnClickProfitx2() {
    OpenView("UIProfitx2");
    mProfitx2Red = false;
}

// ---- Settings fold ----

void UIMain::OnClickSetToggle() {
    // Taps during a running fold are dropped. The lock is lifted by the completion of one tween,
    // the zone's resize when folding and the group's fade when unfolding, or at once if that
    // target is missing.
    if (mIsSetTweening) return;
    mIsSetTweening = true;
    TweenExtend::DOKillEx(mSettingZoneRt.Get());
    TweenExtend::DOKillEx(mSettingZoneCG.Get());
    for (const auto& child : mSettingZoneChilds) TweenExtend::DOKillEx(child.Get());
    if (mIsOpenSetting) FoldSettingZone();
    else UnfoldSettingZone();
    // Flipped only after the branch above, which needs the state from before the tap.
    mIsOpenSetting = !mIsOpenSetting;
}

void UIMain::FoldSettingZone() {
    engine::RectTransform* zone = mSettingZoneRt.Get();
    engine::CanvasGroup* group = mSettingZoneCG.Get();
    if (zone) {
        // Only the width closes; the height is kept. This 0.5 s tween outlasts the 0.45 s fade, so
        // the fade is over when the lock lifts.
        TweenExtend::DOSizeDeltaEx(zone, {0.0f, zone->sizeDelta().y}, 0.5f)
            .SetEase(engine::Ease::InOutBack)
            .OnComplete(this, [this] { mIsSetTweening = false; });
    } else {
        mIsSetTweening = false;
    }
    TweenExtend::DOFadeEx(group, 0.0f, 0.45f).SetEase(engine::Ease::InOutBack);
    for (const auto& child : mSettingZoneChilds) TweenExtend::DOAnchorPosEx(child.Get(), {0.0f, 0.0f}, 0.5f);
    // Switched off at once rather than at the end, so the closing zone takes no taps while it is
    // still visible.
    if (group) group->blocksRaycasts = false;
    if (AtlasImage* toggle = mSetToggleBtn.Get())
        TweenExtend::DOLocalRotateEx(&toggle->transform(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutBack);
}

void UIMain::UnfoldSettingZone() {
    engine::RectTransform* zone = mSettingZoneRt.Get();
    engine::CanvasGroup* group = mSettingZoneCG.Get();
    if (zone) {
        // Unfolding starts from a fully closed state, with zero width, zero alpha and the children
        // at the origin, whatever the last fold left behind.
        zone->SetSizeDelta({0.0f, zone->sizeDelta().y});
        TweenExtend::DOSizeDeltaEx(zone, mSetZoneSizeDelta, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (group) {
        group->alpha = 0.0f;
        TweenExtend::DOFadeEx(group, 1.0f, 0.5f).OnComplete(this, [this] { mIsSetTweening = false; });
    } else {
        mIsSetTweening = false;
    }
    for (const auto& child : mSettingZoneChilds) {
        engine::RectTransform* rt = child.Get();
        if (!rt) continue;
        rt->SetAnchoredPosition({0.0f, 0.0f});
        TweenExtend::DOAnchorPosEx(rt, mSetChildPosMap[child.id()], 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (AtlasImage* toggle = mSetToggleBtn.Get())
        TweenExtend::DOLocalRotateEx(&toggle->transform(), {0.0f, 0.0f, 180.0f}, 0.5f).SetEase(engine::Ease::OutBack);
    if (group) group->blocksRaycasts = true;
}

// ---- Guide-task description fold ----

void UIMain::OnClickShowTaskBtn() {
    engine::SceneObject* foldBtn = mShowTaskBtn.Get();
    engine::SceneObject* box = mTaskDesGO.Get();
    if (!foldBtn || !box) return;
    engine::Transform* fold = &foldBtn->transform();
    TweenExtend::DOKillEx(fold);
    // The box's active flag is the fold state. Closed, the button sits at x -80 turned by 180
    // degrees; open, at x -300 with no turn.
    if (box->activeSelf()) {
        TweenExtend::DOLocalMoveXEx(fold, -80.0f, 0.3f);
        TweenExtend::DOLocalRotateEx(fold, {0.0f, 0.0f, 180.0f}, 0.3f);
        engine::Ref<engine::SceneObject> boxRef(box);
        // The box stays active until the 0.3 s shrink is done, otherwise it would vanish at once.
        // It is looked up again then, as it may be gone.
        TweenExtend::DOScaleXEx(&box->transform(), 0.0f, 0.3f).OnComplete(this, [boxRef] {
            if (engine::SceneObject* b = boxRef.Get()) b->SetActive(false);
        });
        return;
    }
    // Activated before the scale tween so that the growth can be seen.
    box->SetActive(true);
    TweenExtend::DOScaleXEx(&box->transform(), 1.0f, 0.3f);
    TweenExtend::DOLocalMoveXEx(fold, -300.0f, 0.3f);
    TweenExtend::DOLocalRotateEx(fold, {0.0f, 0.0f, 0.0f}, 0.3f);
    WriteTaskDescription();
}
