// The drop-pie dialog draws a new amount at every show; the reward shows the plain amount in the reward
// list while the credit takes the double profit when it runs.
#include "screens/main/UIDropPie.h"

#include <vector>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/PropNode.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIRewardBounds.h"

namespace {
// Settles a coin amount each time the dialog is shown and pays from that stored amount later.
// OnShown draws the amount into mBoundsCoin and decides which of the two reward buttons is
// visible. The free button goes straight to OnGetBounds, while the other reaches it only through
// the callback of the rewarded advertisement. OnGetBounds then shows the reward, credits it,
// informs the HUD and hides the dialog.
constexpr const char* kClickSound = "click";
constexpr int32_t kIconTextGap = 2;
constexpr int32_t kCoinPropId = 1;

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get(); o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void UIDropPie::OnInit(const ObjectArray& /*parameters*/) {
    mBoundsIcon = GetComponentByName<AtlasImage>("BG/BoundsIcon");
    mBoundsValue = GetComponentByName<engine::Text>("BG/BoundsValue");
    mFreeBtn = GetSceneObjectByName("BG/FreeBtn");
    mEatBtn = GetSceneObjectByName("BG/EatBtn");
    AddBlackMask(false, kMaskAlpha);
    AddClick(mFreeBtn.Get(), engine::Action::Bind<&UIDropPie::OnClickFree>(this), kClickSound);
    AddClick(mEatBtn.Get(), engine::Action::Bind<&UIDropPie::OnClickEat>(this), kClickSound);
    AddClick(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UIDropPie::OnClickClose>(this),
             kClickSound);
}

void UIDropPie::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    const PlayerProperty* info = PlayerData::Instance().Info();
    // Missing player data counts as no free pie left. With a limit of 3, saved counts 0, 1 and 2
    // are free and 3 is not.
    const bool freeLeft = info && info->EatFreePieCount < GameConst::DROP_PIE_FREE_COUNT();
    SetActive(mFreeBtn, freeLeft);
    SetActive(mEatBtn, !freeLeft);
    // Drawn once per show and kept, so the label, the reward list and the credit all start from
    // the same number.
    mBoundsCoin = DrawBoundsCoin();
    if (engine::Text* value = mBoundsValue.Get()) {
        value->SetText(engine::Format("+{0}", mBoundsCoin));
        GameUtils::SetUI2Center(mBoundsIcon.Get(), value, kIconTextGap, 0);
    }
}

// r x (income per minute x 120, as a float), truncated toward zero.
int64_t UIDropPie::DrawBoundsCoin() {
    const std::vector<float>& range = GameConst::DROP_PIE_BOUNDS_LIMIT();
    const PlayerProperty* info = PlayerData::Instance().Info();
    // An incomplete range or missing player data yields 0, which the dialog shows as "+0".
    if (range.size() < 2 || info == nullptr) return 0;
    const float r = engine::Engine::Instance().random().Range(range[0], range[1]);
    // The product is formed before the cast. An income of 50 gives 50 x 120 = 6000, and a draw of
    // 1.5 then pays 9000.
    const auto income = static_cast<float>(info->MinIncome * kIncomeMinutes);
    return static_cast<int64_t>(r * income);
}

void UIDropPie::OnClickFree() {
    // Only pies taken free are counted; the advertisement path leaves the count alone.
    if (PlayerProperty* info = PlayerData::Instance().Info()) ++info->EatFreePieCount;
    OnGetBounds();
}

// No analytics entry belongs to this advertisement.
void UIDropPie::OnClickEat() {
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIDropPie::OnGetBounds>(this),
                                          {});
}

void UIDropPie::OnGetBounds() {
    UIRewardBounds::ShowReward(PropNode{EAssetsType::PROP, kCoinPropId, mBoundsCoin, 0, {}});
    PlayerData::Instance().ChangedCoin(engine::Decimal(mBoundsCoin), true, true);
    // The HUD may not be open, so it is looked up and skipped when absent.
    if (auto* hud = UIManager::Instance().TryGetView<UIMain>()) hud->EndDropPie();
    Hide();
}

void UIDropPie::OnClickClose() { Hide(); }
