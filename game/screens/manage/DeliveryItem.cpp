// A delivery row fills itself from its parcel and the game clock, and counts down once a frame until
// the due time; it changes the parcel only through the player data's own lists and the due time.
#include "screens/manage/DeliveryItem.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {
// Presents one parcel as either in transit or arrived. SetData picks the look from the clock, and
// Update switches it once when the due time passes. Row and player data share the parcel through a
// shared pointer, so a due time changed on one side is seen by the other. A rewarded ad pulls the
// due time back, while the go button opens the ornament's pop-up and moves the parcel from the
// unseen arrivals to the seen ones.
constexpr const char* kClickSound = "click";

// Without an App the clock reads 0, so a parcel with a positive due time then counts as in
// transit.
int64_t Now() { return App::HasInstance() ? App::Instance()->NowUnixTime() : 0; }

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
}  // namespace

void DeliveryItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    mItemImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("ItemBG/ItemImage"));
    mItemName = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("ItemName"));
    mReachGo = engine::Ref<engine::SceneObject>(GetSceneObjectByName("ItemBG/ReachGo"));
    mCountDown = engine::Ref<engine::SceneObject>(GetSceneObjectByName("ItemBG/CountDown"));
    mCountDownText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("ItemBG/CountDown/CountDownText"));
    mAdButton = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Button"));
    mGotoBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("GotoBtn"));
    mRedDot = engine::Ref<engine::SceneObject>(GetSceneObjectByName("GotoBtn/RedDot"));
    mDes = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Des"));
    if (engine::SceneObject* ad = mAdButton.Get())
        ClickEventTriggerListener::Get(ad, kClickSound, false)->onClick = engine::Action::Bind<&DeliveryItem::OnClickAd>(this);
    if (engine::SceneObject* go = mGotoBtn.Get())
        ClickEventTriggerListener::Get(go, kClickSound, false)->onClick = engine::Action::Bind<&DeliveryItem::OnClickGoto>(this);
}

// A null parcel leaves the widgets as they were, and Update stays idle because it checks the
// parcel too. An unknown ornament level skips only picture and name; the timing part below still
// runs.
void DeliveryItem::SetData(std::shared_ptr<DeliveryProperty> dp, bool isShowRedDot) {
    mParcel = std::move(dp);
    if (!mParcel) return;
    const int64_t now = Now();
    mCfg = ConfigManager::Instance().GetOrnamentCfg(mParcel->RootName, mParcel->Level);
    if (mCfg != nullptr) {
        if (AtlasImage* image = mItemImage.Get()) {
            image->spriteName("Ornament" + std::to_string(mCfg->Level) + "$" + mCfg->Icon);
            image->SetNativeSize();
        }
        if (engine::Text* name = mItemName.Get()) name->SetText(mCfg->OrnamentName);
    }
    const bool inTransit = now < mParcel->DeliveryTime;
    ShowArrived(!inTransit);
    if (inTransit) {
        if (engine::Text* countdown = mCountDownText.Get())
            countdown->SetText(GameUtils::SecToTimeStr(mParcel->DeliveryTime - now));
    }
    SetActive(mRedDot, isShowRedDot);
    // Kept so that Update can tell whether the shown second has changed. With a due time of 1100
    // at clock 1000 it holds 100, and the text is next written when the difference becomes 99.
    mRemaining = mParcel->DeliveryTime - now;
    if (engine::Text* des = mDes.Get()) des->SetText(inTransit ? kInTransitText : kArrivedText);
    // Strictly less: at the exact due second the row already looks arrived but is not stopped, and
    // the next Update finds the countdown hidden and stops it without changing the description.
    mStopped = mParcel->DeliveryTime < now;
}

// The two pairs are exact opposites, so countdown and ad button never show together with the
// arrival mark and go button.
void DeliveryItem::ShowArrived(bool arrived) {
    SetActive(mCountDown, !arrived);
    SetActive(mAdButton, !arrived);
    SetActive(mReachGo, arrived);
    SetActive(mGotoBtn, arrived);
}

void DeliveryItem::Update() {
    if (mStopped || !mParcel) return;
    const int64_t now = Now();
    if (now < mParcel->DeliveryTime) {
        const int64_t remaining = mParcel->DeliveryTime - now;
        // Runs each frame, but the text is rebuilt only when the whole-second difference moves.
        if (remaining == mRemaining) return;
        mRemaining = remaining;
        if (engine::Text* countdown = mCountDownText.Get()) countdown->SetText(GameUtils::SecToTimeStr(remaining));
        return;
    }
    const engine::SceneObject* countdown = mCountDown.Get();
    // A visible countdown means the row was filled while in transit, so this is the moment of
    // arrival and gets its own wording. A row filled after arrival keeps the text from SetData.
    if (countdown != nullptr && countdown->activeSelf()) {
        ShowArrived(true);
        if (engine::Text* des = mDes.Get()) des->SetText(kJustArrivedText);
    }
    mStopped = true;
}

void DeliveryItem::OnClickAd() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_click::AD_transport, false, "");
    // The due time changes only in the bound callback, not on the tap itself.
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::FAST_DELIVERY,
                                          engine::Action::Bind<&DeliveryItem::OnFastDelivered>(this), {});
}

// The player data's delivery step finds the parcel due in the next frame and delivers it as any other.
void DeliveryItem::OnFastDelivered() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_transport, false, "");
    // Zero reads as arrived even when Now() falls back to 0, because 0 < 0 is false.
    if (mParcel) mParcel->DeliveryTime = 0;
    Hide();
}

void DeliveryItem::OnClickGoto() {
    SetActive(mRedDot, false);
    if (mCfg != nullptr) {
        if (BaseUI* pop = UIManager::Instance().AddView("UIItemMsg")) {
            pop->Init();
            pop->Show({false, mCfg->ID});
        }
    }
    // Without a parcel or player data the pop-up may still open, but no list changes and no event
    // goes out.
    if (!mParcel || !PlayerData::HasInstance()) return;
    PlayerData& player = PlayerData::Instance();
    // Shared pointers compare by address, so exactly this parcel leaves the list; the row's own
    // pointer keeps it alive meanwhile.
    std::erase(player.ReachRedLevels(), mParcel);
    PlayerData::DeliveryList& seen = player.ReachLevel();
    // The search keeps repeated taps from adding the parcel twice.
    if (std::find(seen.begin(), seen.end(), mParcel) == seen.end()) seen.push_back(mParcel);
    // Sent after both lists are updated, so listeners that read them find the parcel already seen.
    PEventSystem::Instance().BroadcastEvent(PEvent::DeliveryOrnament, this);
}
