// The exam cool-down dialog: the advertisement button clears the saved deadline, the close button hides.
#include "screens/exam/UIClearExamCD.h"

#include "data/player/PlayerData.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

// Ends the exam lock in exchange for a rewarded advertisement. The advertisement button only
// reports the click and asks for the ad; the change is made in OnAdRewarded, the handler handed to
// the ad call, which zeroes the deadline in the player's record and hides the dialog. UIExam puts
// this dialog up in its own place while the exam is locked.
void UIClearExamCD::OnInit(const ObjectArray& /*parameters*/) {
    if (engine::SceneObject* ad = GetSceneObjectByName("BG/AdBtn"))
        ClickEventTriggerListener::Get(ad, "click", false)->onClick = engine::Action::Bind<&UIClearExamCD::OnClickAd>(this);
    if (engine::SceneObject* close = GetSceneObjectByName("BG/CloseBtn"))
        ClickEventTriggerListener::Get(close, "click", false)->onClick =
            engine::Action::Bind<&UIClearExamCD::OnClickClose>(this);
    AddBlackMask(false, kMaskAlpha);
}

void UIClearExamCD::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::CleanExamCD, false, "");
}

void UIClearExamCD::OnClickAd() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_cleanExamCD, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIClearExamCD::OnAdRewarded>(this), engine::Action{});
}

void UIClearExamCD::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_cleanExamCD, false, "");
    // UIExam's claim writes this field as the game clock plus the lock time; zero replaces that
    // deadline in the same record.
    PlayerData::Instance().Info()->ExamOpenUnitTime = 0;
    Hide();
}

void UIClearExamCD::OnClickClose() { Hide(); }
