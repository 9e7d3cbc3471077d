// The item pop-up. Refusals are toasts in the order the buy checks run. The use routine owns its type,
// level and smokes, so it runs on, and gives its smokes back, after the pop-up is hidden or destroyed;
// the finger effect goes back to its pool when the pop-up is destroyed.
#include "screens/manage/UIItemMsg.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/GameUtils.h"
#include "guide/GuideManager.h"
#include "guide/GuideTask.h"
#include "guide/TaskMgr.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIToast.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/PropItem.h"
#include "screens/manage/UIDriveManager.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/Map.h"

namespace {
constexpr int32_t kStoreType = 1;
// Compared with the first entry of a reward list. A match labels the income row as a limit, while
// other values label it as income per minute.
constexpr int32_t kLimitReward = 1;

// The small setters here skip an unbound or dead ref, so a template that lacks a child loses that
// child's display and the fill methods need no null checks of their own.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// An unbound ref counts as inactive. FillMakeUp uses this to learn whether the fill step left the
// buy button on.
bool IsActive(const engine::Ref<engine::SceneObject>& obj) {
    const engine::SceneObject* o = obj.Get();
    return o && o->activeSelf();
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
// The sprite string joins atlas and sprite with a dollar sign, as in CarIcon$ plus the icon name.
// The native size is taken after the name is set because it depends on the new picture.
void SetSprite(const engine::Ref<AtlasImage>& image, const std::string& sprite) {
    if (AtlasImage* i = image.Get()) {
        i->spriteName(sprite);
        i->SetNativeSize();
    }
}
int64_t Now() { return App::Instance()->NowUnixTime(); }
// Coins are a Decimal while config prices are integers, so callers wrap the price in a Decimal
// before comparing or subtracting.
engine::Decimal Coins() { return PlayerData::Instance().Info()->Coin; }
// iUseOrnament switches these types straight after the delay, with no effect and no wait for one.
bool UsesWithoutSmoke(const std::string& type) { return type == "house" || type == "ground" || type == "runway"; }

// The guide-task panel may hide the make-up button for one showing of the pop-up.
bool GuideTaskAllowsMakeUp() {
    // No current guide task means no restriction, so the button then depends on the coin gap
    // alone.
    const GuideTask* task = TaskMgr::Instance().GuideTaskData();
    return task == nullptr || task->IsShowMakeUp;
}
// Called from both OnHide and OnDestroy, so a task's ban on the button ends with the showing it
// was set for.
void ResetGuideTaskMakeUp() {
    if (GuideTask* task = TaskMgr::Instance().GuideTaskData()) task->IsShowMakeUp = true;
}
}  // namespace

void UIItemMsg::OnInit(const ObjectArray& parameters) {
    BaseUI::OnInit(parameters);
    AddBlackMask(true, kMaskAlpha);
    // These lambdas wrap each lookup in a Ref. The paths must match the template's hierarchy,
    // since a renamed child just leaves its ref empty.
    auto obj = [this](const char* path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    auto text = [this](const char* path) { return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path)); };
    auto image = [this](const char* path) { return engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>(path)); };
    mCarMsg = obj("BG/CarMsg");
    mOrnamentMsg = obj("BG/OrnamentMsg");
    mGetText = obj("BG/GetText");
    mUsingText = obj("BG/UsingText");
    mBuyBtn = obj("BG/Button");
    mCostText = text("BG/Button/CostText");
    mCurrency = image("BG/Button/Currency");
    mUseBtn = obj("BG/UseButton");
    mMakeUpBtn = obj("BG/AdMakeUpBtn");
    mMakeUpTips = obj("BG/MakeUpTips");
    mMakeUpCount = text("BG/MakeUpTips/CoinCount");
    mBrandText = text("BG/CarMsg/BrandText");
    mCarDes = text("BG/CarMsg/Des");
    mBrandImage = image("BG/CarMsg/BrandImage");
    mCarImage = image("BG/CarMsg/CarImage");
    mOrnamentName = text("BG/OrnamentMsg/ItemNameText");
    mOrnamentDes = text("BG/OrnamentMsg/ItemDes");
    mOrnamentImage = image("BG/OrnamentMsg/BG/ItemImage");
    mDelivery = obj("BG/OrnamentMsg/Delivery");
    mDeliveryTime = text("BG/OrnamentMsg/Delivery/DeliveryTimeText");
    mReward1Text = text("BG/ItemDetail/ItemMsg/Dian1/RewardText1");
    mReward1Count = text("BG/ItemDetail/ItemMsg/Dian1/RewardCountText1");
    mReward1Icon = image("BG/ItemDetail/ItemMsg/Dian1/CurrencyImage1");
    mDian2 = obj("BG/ItemDetail/ItemMsg/Dian2");
    mReward2Text = text("BG/ItemDetail/ItemMsg/Dian2/RewardText2");
    mReward2Count = text("BG/ItemDetail/ItemMsg/Dian2/RewardCountText2");
    mDian3 = obj("BG/ItemDetail/ItemMsg/Dian3");
    mNeedProp = obj("BG/ItemDetail/NeedProp");
    mPropList = engine::Ref<engine::LoopListView>(GetComponentByName<engine::LoopListView>("BG/ItemDetail/NeedProp/ItemScroll"));
    mCloseTipsGo = obj("BG/CloseTips");
    mCloseTips = text("BG/CloseTips");
    // The list starts with no rows. SetPropItems sets the real count later, once the condition
    // config that FillNeedPropRow reads is known.
    if (engine::LoopListView* list = mPropList.Get())
        list->Init(0, [this](engine::LoopListView& l, int index) { return FillNeedPropRow(l, index); });
    // Skips a button the template does not have, so the remaining ones still get their handlers.
    auto bind = [this](const engine::Ref<engine::SceneObject>& o, engine::Action handler) {
        if (engine::SceneObject* target = o.Get()) AddClick(target, std::move(handler), "click");
    };
    bind(mBuyBtn, engine::Action::Bind<&UIItemMsg::onClickBtnBuy>(this));
    bind(mUseBtn, engine::Action::Bind<&UIItemMsg::onClickUseBtn>(this));
    bind(obj("BG/OrnamentMsg/Delivery/AdDeliveryBtn"), engine::Action::Bind<&UIItemMsg::onClickDeliveryBtn>(this));
    bind(mMakeUpBtn, engine::Action::Bind<&UIItemMsg::onClickMakeUpBtn>(this));
}

void UIItemMsg::OnShown(const ObjectArray& parameters) {
    PEventSystem::Instance().RegisterEvent(PEvent::DeliveryOrnament, this);
    // Looked up again on each show because the store level can change in between. It has to
    // precede setPanelData, where FillMakeUp reads PriceDiff and ShowFinger reads IsShowFinger.
    mStoreCfg = ConfigManager::Instance().GetStoreCfg(kStoreType, PlayerData::Instance().Info()->StoreLevel);
    ReadParameters(parameters);
    StartCloseTip();
    // HasInstance is asked first, so Instance is not reached without a guide manager. While a
    // guide runs, the hint about closing stays hidden.
    const bool guiding = GuideManager::HasInstance() && GuideManager::Instance().IsWorking();
    SetActive(mCloseTipsGo, !guiding);
    setPanelData();
    BaseUI::OnShown(parameters);
}

// A show without parameters shows the previous item again; a cell is kept until another is passed.
void UIItemMsg::ReadParameters(const ObjectArray& parameters) {
    // Expected order: a bool for car or ornament, the item id, then optionally the list cell. With
    // fewer than two entries nothing is changed.
    if (parameters.size() < 2) return;
    mIsCar = ParamAt<bool>(parameters, 0, false);
    // The id may arrive as a string, an int32 or a C string, and the number 1203 becomes "1203".
    // any_cast matches exact types, so an id passed as int64 would fit no branch and leave the
    // previous mId in place.
    if (const auto* text = std::any_cast<std::string>(&parameters[1])) {
        mId = *text;
    } else if (const auto* number = std::any_cast<int32_t>(&parameters[1])) {
        mId = std::to_string(*number);
    } else if (const auto* chars = std::any_cast<const char*>(&parameters[1])) {
        mId = *chars;
    }
    if (parameters.size() > 2)
        if (const auto* cell = std::any_cast<engine::Ref<OrnamentItem>>(&parameters[2])) mCell = *cell;
}

void UIItemMsg::StartCloseTip() {
    engine::Text* tips = mCloseTips.Get();
    if (!tips) return;
    // A second show would otherwise stack a new endless fade on the old one. Alpha restarts at 0,
    // so the text fades in for two seconds and out for two, a four-second cycle that repeats until
    // OnHide or OnDestroy kills it.
    TweenExtend::DOKillEx(tips);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    TweenExtend::DOFadeEx(tips, 1.0f, kCloseTipSeconds).SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIItemMsg::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    PEventSystem::Instance().UnRegisterEvent(PEvent::DeliveryOrnament, this);
    ResetGuideTaskMakeUp();
}

// The tween kill and the make-up reset are repeated here to cover a pop-up that is destroyed
// without being hidden first.
void UIItemMsg::OnDestroy() {
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    ResetGuideTaskMakeUp();
    GiveBackFinger();
    BaseUI::OnDestroy();
}

// OnDestroy gives the finger back as well. The second call finds mFinger empty and does nothing.
void UIItemMsg::DestroySelf() {
    GiveBackFinger();
    BaseUI::DestroySelf();
}

// The finger is a pooled effect under the make-up button: it goes back before the button dies.
void UIItemMsg::GiveBackFinger() {
    // The member is cleared before the effect is stopped, so the effect cannot be returned twice.
    // An effect whose object is already due for destruction is left alone instead of going to the
    // pool.
    ParticlePoolService* finger = mFinger.Get();
    mFinger = {};
    if (finger && !finger->sceneObject()->IsDestroyRequested()) finger->StopAndDestroy();
}

bool UIItemMsg::OnEvent(PEvent evt, const PEventInfo& info) {
    // The whole panel is refilled, not just the countdown, because a delivery change also decides
    // between the use button and the in-use text.
    if (evt == PEvent::DeliveryOrnament) setPanelData();
    return BaseUI::OnEvent(evt, info);
}

// Gives 0 when the item has no config. The purchase paths return early in that case, so the 0 is
// never charged as a price.
int64_t UIItemMsg::Price() const {
    if (mIsCar) return mCarCfg ? mCarCfg->Price : 0;
    return mOrnamentCfg ? mOrnamentCfg->Price : 0;
}

int32_t UIItemMsg::BuyCondition() const {
    if (mIsCar) return mCarCfg ? mCarCfg->BuyCondition : 0;
    return mOrnamentCfg ? mOrnamentCfg->BuyCondition : 0;
}

// Ornaments have no popularity threshold, and a car without a config is refused. With
// BuyPopularity 300, a player at 299 is turned down and one at 300 passes.
bool UIItemMsg::PopularityAllowsBuy() const {
    return !mIsCar || (mCarCfg && PlayerData::Instance().Info()->Popularity >= mCarCfg->BuyPopularity);
}

// Rebuilds everything from config and player data, so it can be called after any change. The order
// matters: the fill step sets the buy button and cost text, FillMakeUp reads that button, centring
// needs the final cost text, and ShowFinger needs the make-up button's state.
void UIItemMsg::setPanelData() {
    // Emptied first, so no row of the previous item remains while the condition config and prop
    // count are being replaced.
    if (engine::LoopListView* list = mPropList.Get()) list->SetItemCount(0, true);
    SetActive(mCarMsg, mIsCar);
    SetActive(mOrnamentMsg, !mIsCar);
    // With this null, a countdown still running for an earlier item ends at the next Update, which
    // hides the delivery block and stops itself.
    mDeliveryShown = nullptr;
    // Both configs are cleared so that at most one is set afterwards, the one matching mIsCar. The
    // purchase code relies on this when it checks that there is an item at all.
    mCarCfg = nullptr;
    mOrnamentCfg = nullptr;
    if (!(mIsCar ? FillCar() : FillOrnament())) return;
    SetActive(mDian3, false);
    FillMakeUp();
    GameUtils::SetUI2Center(mCurrency.Get(), mCostText.Get(), 5, 0);
    SetPropItems();
    ShowFinger();
}

// Returns false for an unknown id, which makes setPanelData stop there. Cars have no use or in-use
// state, so those two objects are switched off and only owned or buyable remains.
bool UIItemMsg::FillCar() {
    mCarCfg = ConfigManager::Instance().GetCarCfg(mId);
    if (!mCarCfg) return false;
    SetActive(mUseBtn, false);
    SetActive(mUsingText, false);
    const CarProperty* property = PlayerData::Instance().GetCarProperty(mId);
    const bool owned = property && property->State == CarProperty::kOwned;
    SetActive(mGetText, owned);
    SetActive(mBuyBtn, !owned);
    SetText(mBrandText, mCarCfg->Model);
    SetSprite(mCarImage, "CarIcon$" + mCarCfg->Icon);
    SetSprite(mBrandImage, "CarLogo$" + mCarCfg->BrandIcon);
    SetText(mCarDes, mCarCfg->Des);
    FillReward(mCarCfg->Reward, mCarCfg->RewardPopularity);
    if (!owned) SetText(mCostText, std::to_string(mCarCfg->Price));
    return true;
}

// Chooses one of four states: not owned (buy button), owned and in delivery (countdown), delivered
// and in use (text), delivered but not in use (use button).
bool UIItemMsg::FillOrnament() {
    mOrnamentCfg = ConfigManager::Instance().GetOrnamentCfg(mId);
    if (!mOrnamentCfg) {
        engine::Log::Warning(engine::Format("装饰数据未找到 请检查ID ：{0}", mId));
        return false;
    }
    SetActive(mGetText, false);
    PlayerData& player = PlayerData::Instance();
    // May be null for an ornament the player has no record of, hence the checks before its
    // deliveries and level in use are read.
    const OrnamentProperty* property = player.GetOrnamentProperty(mOrnamentCfg->RootName);
    const bool owned = player.IsReachOrnamentLevel(mOrnamentCfg->RootName, mOrnamentCfg->Level);
    SetText(mOrnamentName, mOrnamentCfg->OrnamentName);
    SetText(mOrnamentDes, mOrnamentCfg->OrnamentDes);
    SetSprite(mOrnamentImage, "Ornament" + std::to_string(mOrnamentCfg->Level) + "$" + mOrnamentCfg->Icon);
    FillReward(mOrnamentCfg->Reward, mOrnamentCfg->RewardPopularity);
    if (!owned) {
        SetActive(mDelivery, false);
        SetActive(mUseBtn, false);
        SetActive(mUsingText, false);
        SetActive(mBuyBtn, true);
        SetText(mCostText, std::to_string(mOrnamentCfg->Price));
        return true;
    }
    SetActive(mBuyBtn, false);
    // Deliveries are stored per level under the level number as a string, so level 2 is looked up
    // as "2". No entry counts as delivered.
    std::shared_ptr<DeliveryProperty> delivery;
    if (property && property->DeliveryTimeDatas)
        if (const auto* found = property->DeliveryTimeDatas->Get(std::to_string(mOrnamentCfg->Level))) delivery = *found;
    // The comparison is strict. With a delivery time of 1000 and a clock of 940, 60 seconds are
    // shown; at exactly 1000 the level is already usable.
    if (delivery && Now() < delivery->DeliveryTime) {
        SetActive(mUsingText, false);
        SetActive(mUseBtn, false);
        // Keeps the shared record, so Update can follow its time and OnDeliveryRewarded can end
        // the delivery by writing to it.
        mDeliveryShown = delivery;
        SetActive(mDelivery, true);
        mStopUpdate = false;
        mLastRemain = delivery->DeliveryTime - Now();
        SetText(mDeliveryTime, GameUtils::SecToTimeStr(mLastRemain));
    } else {
        const bool inUse = property && property->UsingLevel == mOrnamentCfg->Level;
        SetActive(mUsingText, inUse);
        SetActive(mUseBtn, !inUse);
        SetActive(mDelivery, false);
        mStopUpdate = true;
    }
    return true;
}

// A reward list shorter than two entries shows no income row (there is no amount to show).
void UIItemMsg::FillReward(const std::vector<int32_t>& reward, int64_t rewardPopularity) {
    SetText(mReward1Text, "奖励知名度");
    SetText(mReward1Count, "+" + std::to_string(rewardPopularity));
    if (AtlasImage* icon = mReward1Icon.Get()) icon->spriteName("PropIcon$icon_zhimingdu");
    // The first entry is the kind and the second the amount: {1, 500} shows the limit label with
    // +500, and {2, 30} shows income per minute with +30.
    const bool income = reward.size() >= 2;
    SetActive(mDian2, income);
    if (!income) return;
    SetText(mReward2Text, reward[0] == kLimitReward ? "充值上限" : "每分钟收益");
    SetText(mReward2Count, "+" + std::to_string(reward[1]));
}

void UIItemMsg::FillMakeUp() {
    const engine::Decimal coins = Coins();
    const engine::Decimal price(Price());
    const bool buyShown = IsActive(mBuyBtn);
    const bool conditionMet = ConfigManager::Instance().IsReachCondition(BuyCondition());
    // True only if coins are the sole obstacle: the item is still for sale and its condition and
    // popularity are met. The tip then shows the gap, however large it is.
    const bool shortOfCoins = buyShown && price > coins && conditionMet && PopularityAllowsBuy();
    // The button also needs a gap within the store level's PriceDiff. At price 1000 with 850 coins
    // the gap is 150, so a PriceDiff of 200 shows the button and one of 100 leaves just the tip.
    const bool makeUp = shortOfCoins && mStoreCfg && price - coins <= engine::Decimal(mStoreCfg->PriceDiff) &&
                        GuideTaskAllowsMakeUp();
    SetActive(mMakeUpBtn, makeUp);
    SetActive(mMakeUpTips, shortOfCoins);
    if (shortOfCoins) SetText(mMakeUpCount, (price - coins).ToString() + (mIsCar ? "元" : ""));
}

void UIItemMsg::SetPropItems() {
    // The config and count must be in place before SetItemCount, because FillNeedPropRow reads
    // both. An item without a condition, or with one that lists no props, hides the whole section.
    mConditionCfg = ConfigManager::Instance().GetUnlockConditionCfg(BuyCondition());
    mPropCount = mConditionCfg ? static_cast<int32_t>(mConditionCfg->PropId.size()) : 0;
    SetActive(mNeedProp, mPropCount > 0);
    if (mPropCount > 0)
        if (engine::LoopListView* list = mPropList.Get()) list->SetItemCount(mPropCount, true);
}

engine::LoopItem* UIItemMsg::FillNeedPropRow(engine::LoopListView& list, int index) {
    // Returning null tells the list there is no row at this index.
    if (!mConditionCfg || index < 0 || index >= mPropCount) return nullptr;
    engine::LoopItem* item = list.NewItem("PropItem");
    if (!item) return nullptr;
    const int32_t propId = mConditionCfg->PropId[static_cast<size_t>(index)];
    const auto& counts = mConditionCfg->PropCount;
    // The count list may be shorter than the id list, and a missing count reads as 0.
    // ConsumeConditionProps stops at the shorter list, so such a prop is shown with target 0 and
    // none of it is taken.
    const int64_t target = static_cast<size_t>(index) < counts.size() ? counts[static_cast<size_t>(index)] : 0;
    if (auto* cell = item->sceneObject()->GetComponent<PropItem>()) {
        cell->Init();
        const PropCfg* prop = ConfigManager::Instance().GetPropCfg(propId);
        const std::string sprite = prop ? prop->AtlasRes + "$" + prop->IconRes : "";
        cell->SetListItemData(sprite, PlayerData::Instance().GetPropCount(propId), EAssetsType::PROP,
                              std::to_string(propId), target, true);
    }
    item->sceneObject()->SetActive(true);
    return item;
}

void UIItemMsg::ShowFinger() {
    engine::SceneObject* button = mMakeUpBtn.Get();
    // setPanelData can run several times in one showing, and a live mFinger keeps it from adding a
    // second effect.
    if (!button || !button->activeSelf() || !mStoreCfg || mStoreCfg->IsShowFinger != 1 || mFinger.Get()) return;
    ParticlePoolService* finger = SceneObjectManager::Instance().AddEffect(kFingerPath, &button->transform(), false, true);
    if (!finger) return;
    mFinger = engine::Ref<ParticlePoolService>(finger);
    finger->Play();
}

void UIItemMsg::onClickBtnBuy() {
    ConfigManager& config = ConfigManager::Instance();
    PlayerData& player = PlayerData::Instance();
    if (mIsCar && mCarCfg && player.Info()->Popularity < mCarCfg->BuyPopularity) {
        UIToast::ShowToast("需要知名度达到" + std::to_string(mCarCfg->BuyPopularity));
        return;
    }
    // Neither config is set when the last fill failed, so there is nothing to sell.
    if (!mCarCfg && !mOrnamentCfg) return;
    if (!config.IsReachCondition(BuyCondition())) {
        UIToast::ShowToast(config.GetUnReachConditionString(BuyCondition()));
        return;
    }
    // Coins equal to the price are enough. Payment comes before the afterBuy methods, which grant
    // the item without looking at coins, so their callers must charge first.
    if (Coins() >= engine::Decimal(Price())) {
        player.ChangedCoin(-engine::Decimal(Price()), true, true);
        if (mIsCar) {
            afterBuyCar();
        } else {
            afterBuyOrnament();
        }
        return;
    }
    UIToast::ShowToast("现金不足！");
}

// Must run before setPanelData on the purchase paths, since BuyCondition reads the current config
// and the refill replaces it. Counts are passed negated: a condition of 3 changes the prop by -3.
void UIItemMsg::ConsumeConditionProps() {
    const UnlockConditionCfg* condition = ConfigManager::Instance().GetUnlockConditionCfg(BuyCondition());
    if (!condition) return;
    for (size_t i = 0; i < condition->PropId.size() && i < condition->PropCount.size(); ++i)
        PlayerData::Instance().ChangedProp(condition->PropId[i], -static_cast<int64_t>(condition->PropCount[i]), true);
}

// The car and props are booked first, so both the grid behind the pop-up and the panel redraw from
// the new player data.
void UIItemMsg::afterBuyCar() {
    PlayerData::Instance().GetNewCar(mId, true);
    ConsumeConditionProps();
    if (auto* window = UIManager::Instance().TryGetView<UIDriveManager>())
        if (engine::LoopGridView* grid = window->CarGrid()) grid->RefreshAllShownItems();
    setPanelData();
    UIToast::ShowToast("购买成功");
    Hide();
}

// Shared by the coin purchase and the rewarded one, each of which has already charged the player.
// It leaves the pop-up open on the refilled panel, and OnMakeUpRewarded does its own Hide.
void UIItemMsg::afterBuyOrnament() {
    const OrnamentCfg* cfg = mOrnamentCfg;
    PlayerData& player = PlayerData::Instance();
    player.ChangedPopularity(static_cast<int32_t>(cfg->RewardPopularity), true, false);
    if (cfg->Reward.size() >= 2) {
        // Listeners get the kind, the amount of the level below and the new amount. If level 2
        // gives 20 and level 3 gives 30, buying level 3 sends 20 and 30; level 1 has nothing below
        // it and sends 0 as the previous amount.
        const OrnamentCfg* below = cfg->Level > 1 ? ConfigManager::Instance().GetOrnamentCfg(cfg->RootName, cfg->Level - 1) : nullptr;
        const int32_t previous = below && below->Reward.size() >= 2 ? below->Reward[1] : 0;
        PEventSystem::Instance().BroadcastEvent(PEvent::SustainableIncomeDataChanged, this,
                                                {cfg->Reward[0], previous, cfg->Reward[1]});
    }
    ConsumeConditionProps();
    // Stored before the list and panel refresh below, which then draw with the delivery already
    // recorded.
    player.SetOrnamentDeliveryTime(cfg->RootName, cfg->Level, cfg->DeliveryTime);
    if (cfg->RootName == "desk")
        if (auto* hud = UIManager::Instance().TryGetView<UIMain>()) hud->SetReceptionPos();
    player.UpdateAllTaskMap(TaskType::Ornament, engine::Decimal(0));
    if (auto* window = UIManager::Instance().TryGetView<UIDriveManager>()) window->RefreshOrnamentListView(mCell.Get());
    setPanelData();
    UIToast::ShowToast("购买成功");
}

void UIItemMsg::onClickUseBtn() {
    if (!mOrnamentCfg) return;
    // The windows over the map are closed first. Hiding this pop-up leaves mOrnamentCfg set, so
    // the lines below can still read it.
    if (BaseUI* window = UIManager::Instance().TryGetView("UIDriveManager")) window->Hide();
    if (BaseUI* delivery = UIManager::Instance().TryGetView("UIDelivery")) delivery->Hide();
    Hide();
    if (OrnamentProperty* property = PlayerData::Instance().GetOrnamentProperty(mOrnamentCfg->RootName))
        if (property->RedLevel) {
            auto& red = *property->RedLevel;
            // Using a level clears its entry from the red-dot list, and other levels keep theirs.
            red.erase(std::remove(red.begin(), red.end(), mOrnamentCfg->Level), red.end());
        }
    // Two routines must not share mSmokes at once, so a running one is stopped before the next
    // starts. The new task has no owner, which lets it run on after the pop-up is gone.
    if (mUseTask && mUseTask->Running()) mUseTask->Stop();
    mUseTask = TaskManager::Instance()->CreateTask(engine::Owner::None(),
                                                   iUseOrnament(mOrnamentCfg->RootName, mOrnamentCfg->Level, mSmokes),
                                                   true, false);
}

// The routine's state is its own (the smokes are shared with the pop-up only so that a later use can
// take over those of an interrupted one); it reaches nothing of the pop-up.
engine::Routine UIItemMsg::iUseOrnament(std::string type, int32_t level, std::shared_ptr<Smokes> smokes) {
    // The parameters are taken by value because the coroutine keeps running after its caller
    // returns, and references could dangle across a yield.
    co_yield engine::WaitForSeconds{kUseDelay};
    if (UsesWithoutSmoke(type)) {
        PlayerData::Instance().UseOrnament(type, level);
        co_yield nullptr;
        co_return;
    }
    // Refs to smokes destroyed in the meantime are dropped first. New ones are spawned only if
    // none survive; otherwise those of the interrupted routine are reused and stopped at the end.
    std::erase_if(*smokes, [](const engine::Ref<ParticlePoolService>& s) { return s.Get() == nullptr; });
    if (smokes->empty()) {
        Map* map = GameCtrl::HasInstance() ? GameCtrl::Instance().SceneMap() : nullptr;
        engine::Transform* root = map ? map->GetOrnamentRoot(type) : nullptr;
        auto add = [&](glm::vec3 position, bool resetScale) {
            // Without a map or a root for this type no smoke is made, and the ornament is still
            // switched below.
            ParticlePoolService* smoke = root ? SceneObjectManager::Instance().AddEffect(kSmokePath, root, false, false) : nullptr;
            if (!smoke) return;
            smoke->sceneObject()->transform().SetLocalPosition(position);
            if (resetScale) smoke->sceneObject()->transform().SetLocalScale(glm::vec3(1.0f));
            smoke->Play();
            smokes->emplace_back(smoke);
        };
        // This type gets two smokes at separate offsets under its root, the others a single one
        // slightly above it with its scale reset to 1.
        if (type == "trafficecone") {
            add({4.5f, -2.8f, -2.8f}, false);
            add({-5.0f, -2.8f, 2.0f}, false);
        } else {
            add({0.0f, 1.0f, 0.0f}, true);
        }
    }
    // The switch happens as the smoke starts, so the effect covers the change of model.
    PlayerData::Instance().UseOrnament(type, level);
    // The first smoke's duration times them all. A duration of 1.0 at 0.25 seconds a frame waits
    // four frames; with no smoke the loop is skipped.
    float remaining = smokes->empty() || !smokes->front() ? 0.0f : smokes->front()->Duration();
    while (remaining > 0.0f) {
        remaining -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    for (auto& smoke : *smokes)
        if (ParticlePoolService* alive = smoke.Get()) alive->StopAndDestroy();
    smokes->clear();
}

void UIItemMsg::onClickMakeUpBtn() {
    // The click is reported here and the completed view in OnMakeUpRewarded. Nothing is charged or
    // granted until that callback runs.
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_click::AD_price, false, "");
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIItemMsg::OnMakeUpRewarded>(this), {});
}

void UIItemMsg::OnMakeUpRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_price, false, "");
    if (!mCarCfg && !mOrnamentCfg) return;
    const engine::Decimal price(Price());
    const engine::Decimal coins = Coins();
    // Takes the full price if the coins now cover it, otherwise all the player has. At price 1000
    // with 850 coins, 850 are taken and the balance ends at 0, not below.
    PlayerData::Instance().ChangedCoin(coins >= price ? -price : -coins, true, true);
    if (mIsCar) {
        afterBuyCar();
    } else {
        afterBuyOrnament();
    }
    PlayerData::Instance().UpdateAllTaskMap(TaskType::MakeUp, engine::Decimal(1));
    Hide();
}

void UIItemMsg::onClickDeliveryBtn() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_click::AD_transport, false, "");
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::FAST_DELIVERY,
                                          engine::Action::Bind<&UIItemMsg::OnDeliveryRewarded>(this), {});
}

void UIItemMsg::OnDeliveryRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_transport, false, "");
    // Zero lies before any current time, so the refill below finds the delivery finished and shows
    // the use button or the in-use text.
    if (mDeliveryShown) mDeliveryShown->DeliveryTime = 0;
    setPanelData();
}

void UIItemMsg::Update() {
    if (mStopUpdate) return;
    if (mDeliveryShown && Now() < mDeliveryShown->DeliveryTime) {
        const int64_t remain = mDeliveryShown->DeliveryTime - Now();
        // Update runs every frame but the remaining time is in whole seconds, so the text is
        // rebuilt only when the number changes.
        if (remain != mLastRemain) {
            SetText(mDeliveryTime, GameUtils::SecToTimeStr(remain));
            mLastRemain = remain;
        }
        return;
    }
    // Reached once the time is up or no delivery is tracked. Only the countdown is hidden here;
    // the use button appears with the next setPanelData, such as the one OnEvent runs for
    // DeliveryOrnament.
    SetActive(mDelivery, false);
    mStopUpdate = true;
}
