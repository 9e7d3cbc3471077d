// The double-profit dialog writes the saved expiry directly; the multiplier and the HUD's countdown
// follow that expiry from the next frame on.
#include "screens/main/UIProfitx2.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "framework/app/App.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIToast.h"

namespace {
// Offers a rewarded ad and, once it is rewarded, moves the saved expiry of the double profit. Both
// buff buttons lead to the same handler, and Refresh shows one or the other depending on
// IsRunning. The expiry in PlayerProperty is the state behind it all: OnAdRewarded changes it and
// then calls Refresh, so that the buttons match.
constexpr const char* kClickSound = "click";
}  // namespace

void UIProfitx2::OnInit(const ObjectArray& /*parameters*/) {
    mGetBuffBtn = GetSceneObjectByName("BG/GetBuffBtn");
    mAddBuffBtn = GetSceneObjectByName("BG/AddBuffBtn");
    AddBlackMask(false, kMaskAlpha);
    AddClick(mGetBuffBtn.Get(), engine::Action::Bind<&UIProfitx2::OnClickBuff>(this), kClickSound);
    AddClick(mAddBuffBtn.Get(), engine::Action::Bind<&UIProfitx2::OnClickBuff>(this), kClickSound);
    AddClick(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UIProfitx2::OnClickClose>(this),
             kClickSound);
}

void UIProfitx2::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    Refresh();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::DoubleIncome, false, "");
}

// Missing player info or an expiry of 0 counts as not running. With an expiry of 1000 the buff
// runs at 999 and is over at 1000.
bool UIProfitx2::IsRunning() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info && info->DoubleProfitExpireTime > 0 && App::Instance()->NowUnixTime() < info->DoubleProfitExpireTime;
}

void UIProfitx2::Refresh() {
    const bool running = IsRunning();
    if (engine::SceneObject* add = mAddBuffBtn.Get(); add && add->activeSelf() != running) add->SetActive(running);
    if (engine::SceneObject* get = mGetBuffBtn.Get(); get && get->activeSelf() == running) get->SetActive(!running);
}

void UIProfitx2::OnClickBuff() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_DoubleIncome, false, "");
    sdk.ShowRewardAd(ERewardAdType::DOUBLE_PROTIF, engine::Action::Bind<&UIProfitx2::OnAdRewarded>(this), {});
}

void UIProfitx2::OnAdRewarded() {
    UIToast::ShowToast(kActivatedToast);
    PlayerData& player = PlayerData::Instance();
    player.UpdateAllTaskMap(TaskType::GetIncomDouble, engine::Decimal(1));
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_DoubleIncome, false, "");
    PlayerProperty* info = player.Info();
    if (info == nullptr) return;
    // IsRunning is asked again here, since the buff may have run out while the ad played. If 600
    // seconds were added at time 1000, an expiry of 1500 would become 2100, while a past one of
    // 900 would become 1600; adding to the past one would lose 100 seconds.
    const int64_t add = GameConst::PROFIT_X2_ADD_SECOND();
    if (IsRunning()) info->DoubleProfitExpireTime += add;
    else info->DoubleProfitExpireTime = App::Instance()->NowUnixTime() + add;
    Refresh();
}

void UIProfitx2::OnClickClose() { Hide(); }
