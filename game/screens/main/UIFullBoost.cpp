// The boost-refill dialog writes the saved boost time directly; the HUD's gauge reads it every frame.
#include "screens/main/UIFullBoost.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {
// Trades a rewarded advertisement for a full boost: OnClickGet only asks for the advertisement,
// and its callback OnAdRewarded advances the task, sets the saved time and closes the dialog.
constexpr const char* kClickSound = "click";
}  // namespace

void UIFullBoost::OnInit(const ObjectArray& /*parameters*/) {
    AddBlackMask(false, kMaskAlpha);
    AddClick(GetSceneObjectByName("BG/GetBuffBtn"), engine::Action::Bind<&UIFullBoost::OnClickGet>(this),
             kClickSound);
    AddClick(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UIFullBoost::OnClickClose>(this),
             kClickSound);
}

void UIFullBoost::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Fullspeed, false, "");
}

void UIFullBoost::OnClickGet() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    // Reported before the advertisement is requested, so it counts presses, whether or not a
    // reward follows.
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_fullspeed, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIFullBoost::OnAdRewarded>(this), {});
}

void UIFullBoost::OnAdRewarded() {
    PlayerData& player = PlayerData::Instance();
    player.UpdateAllTaskMap(TaskType::SpeedUpFull, engine::Decimal(1));
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_fullspeed, false, "");
    // The time is assigned, not added, so what was left does not stack: with a maximum of 60 and
    // 20 remaining, the result is 60, not 80.
    if (PlayerProperty* info = player.Info()) info->BoostTime = GameConst::MAX_BOOST_TIME();
    Hide();
}

void UIFullBoost::OnClickClose() { Hide(); }
