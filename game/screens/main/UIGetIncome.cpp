// The income dialog's buttons pay through the player data, which zeroes the waiting income and
// announces it; the advertisement pays only from its rewarded callback.
#include "screens/main/UIGetIncome.h"
#include "screens/exam/UISignIn.h"

#include <string>

#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {
// Shows the waiting income and keeps the figure current, then has the player data pay it out.
// Refresh runs at every show and again on each income event, because OnInit subscribes the dialog.
// The plain button pays at once, while the advertisement button only makes a request and leaves
// the payment to OnAdRewarded. Both payments end in Hide, and OnHide goes on to the sign-in check
// when the dialog had opened by itself.
constexpr const char* kClickSound = "click";
constexpr int32_t kIconTextGap = 2;
}  // namespace

void UIGetIncome::OnInit(const ObjectArray& /*parameters*/) {
    mIncomeText = GetComponentByName<engine::Text>("BG/IncomeText");
    mCoinIcon = GetComponentByName<AtlasImage>("BG/CoinIcon");
    AddBlackMask(false, kMaskAlpha);
    AddClick(GetSceneObjectByName("BG/GetBtn"), engine::Action::Bind<&UIGetIncome::OnClickGet>(this), kClickSound);
    AddClick(GetSceneObjectByName("BG/AdBtn"), engine::Action::Bind<&UIGetIncome::OnClickAd>(this), kClickSound);
    AddClick(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UIGetIncome::OnClickClose>(this),
             kClickSound);
    // Subscribed once at setup and not per show, so repeated shows do not register the dialog
    // again.
    PEventSystem::Instance().RegisterEvent(PEvent::SustainableIncomeValueChanged, this);
}

void UIGetIncome::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // Read anew at every show, so an earlier automatic opening does not carry over to one by hand;
    // a missing parameter means by hand.
    mIsAutoOpen = ParamAt<bool>(parameters, 0, false);
    Refresh();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::ContinuousIncome, false, "");
}

// However the auto-opened dialog closes, the daily sign-in check follows it.
void UIGetIncome::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    if (!mIsAutoOpen) return;
    UISignIn::CheckAutoPop(false);
}

bool UIGetIncome::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt == PEvent::SustainableIncomeValueChanged) Refresh();
    return BaseUI::OnEvent(evt, info);
}

void UIGetIncome::Refresh() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    engine::Text* text = mIncomeText.Get();
    // Without player data or the label, the dialog keeps its previous text.
    if (info == nullptr || text == nullptr) return;
    text->SetText("+" + std::to_string(info->SustainableIncome));
    GameUtils::SetUI2Center(mCoinIcon.Get(), text, kIconTextGap, 0);
}

void UIGetIncome::OnClickGet() {
    PlayerData::Instance().GetSustainableIncome(1, true);
    Hide();
}

void UIGetIncome::OnClickAd() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_IncomeTrebleReceive, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIGetIncome::OnAdRewarded>(this), {});
}

void UIGetIncome::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_IncomeTrebleReceive, false, "");
    // Only the multiple is passed on, so the income counted is the one waiting when the callback
    // runs, not the one at the press. With 500 waiting, the factor 2 pays 1000.
    PlayerData::Instance().GetSustainableIncome(kAdMultiple, true);
    Hide();
}

void UIGetIncome::OnClickClose() { Hide(); }
