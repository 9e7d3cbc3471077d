// A drop point: the pile of what fell, its capped heap of pooled items, and the pick-up of one kind.
#include "simulation/world/DropPoint.h"

#include <algorithm>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/GOPConst.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/WidgetCurrency.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

namespace {
// Collects coins and popularity at one spot of the map until the player picks them up. ResDrop
// adds to the running totals, puts an item with its shadow on the ground and sees that the pick-up
// button is bound and placed. A click on that button credits one kind, starts the flight effect,
// clears that kind's total and returns its items to the pool; when the flight lands,
// OnPickUpLanded announces the change. The totals are kept apart from the visible items, so the
// cap on items does not reduce what is paid.
constexpr float kLandHalfWidthX = 1.25f;
constexpr float kLandHalfWidthZ = 0.75f;

// The heap per kind; a missing or zero limit still shows one item (a zero would push out of an empty list).
size_t HeapLimit() { return static_cast<size_t>(std::max(1, GameConst::DROP_POINT_COIN_OBJ_LIMIT())); }
}  // namespace

void DropPoint::Init(int32_t no) {
    // The first number given stays; it also selects the button in FetchPickUpItem.
    if (mIsInited) return;
    mIsInited = true;
    mNo = no;
}

glm::vec3 DropPoint::GetRandomPos() const {
    SimRandom& random = SimRandom::Instance();
    // Around a drop point at x = 10, z = 4, items land at x 8.75 to 11.25 and z 3.25 to 4.75.
    const float x = random.Range(-kLandHalfWidthX, kLandHalfWidthX);
    const float z = random.Range(-kLandHalfWidthZ, kLandHalfWidthZ);
    return transform().position() + glm::vec3(x, 0.0f, z);
}

engine::SceneObject* DropPoint::TakeItem(const char* path, std::string_view pool) {
    engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(path, pool, true, false, 4, 4);
    if (obj) BehaviourExtend::SetRoot(obj, &transform(), true);
    return obj;
}

// New entries go to the back, so the front is the oldest. Items and shadows are checked
// separately, because one list may be shorter when a template failed to load.
void DropPoint::PushOutOldest(ObjList& items, ObjList& shadows) {
    if (!items.empty()) {
        SceneObjectManager::Instance().DestroyObject(items.front().Get(), true, false);
        items.erase(items.begin());
    }
    if (!shadows.empty()) {
        SceneObjectManager::Instance().DestroyObject(shadows.front().Get(), true, false);
        shadows.erase(shadows.begin());
    }
}

void DropPoint::ResDrop(const engine::Decimal& coinValue, int32_t popularity) {
    if (popularity <= 0 && coinValue <= 0) {
        LogUtil::LogError("Drop point {0}: a drop of neither coins nor popularity", mNo);
        return;
    }
    mDropObj = {};
    engine::SceneObject* shadow = TakeItem("Map/items/touying", GOPConst::DROP_POINT_TOUYING);
    engine::SceneObject* item = nullptr;
    if (coinValue > 0) {
        item = TakeItem("Map/items/money", GOPConst::DROP_POINT_MONEY);
        mDropCoin += coinValue;
        // With a limit of 5, the sixth drop removes the oldest item before adding its own, while
        // mDropCoin still holds the sum of all six.
        if (mDropCoinObjList.size() >= HeapLimit()) PushOutOldest(mDropCoinObjList, mCoinShadowList);
        if (item) item->SetSiblingIndex(0);
        if (item) mDropCoinObjList.emplace_back(item);
        if (shadow) mCoinShadowList.emplace_back(shadow);
    } else {
        item = TakeItem("Map/items/popularity", GOPConst::DROP_POINT_POPULARITY);
        mDropPopularity += popularity;
        if (mDropPopularityObjList.size() >= HeapLimit()) PushOutOldest(mDropPopularityObjList, mPopularityShadowList);
        // Coin items take the front of the child order, so a popularity item is inserted right
        // after them.
        if (item) item->SetSiblingIndex(static_cast<int>(mDropCoinObjList.size()));
        if (item) mDropPopularityObjList.emplace_back(item);
        if (shadow) mPopularityShadowList.emplace_back(shadow);
    }
    mDropObj = engine::Ref<engine::SceneObject>(item);
    mShadowObj = engine::Ref<engine::SceneObject>(shadow);
    if (item) {
        auto* anim = item->GetComponentInChildren<engine::Animator>(true);
        mDropAnim = engine::Ref<engine::Animator>(anim);
        item->transform().SetPosition(GetRandomPos());
        if (anim && anim->controller()) anim->Play(anim->controller()->name());
        if (shadow) shadow->transform().SetPosition(item->transform().position());
    }
    if (shadow) shadow->SetSiblingIndex(static_cast<int>(sceneObject()->childCount()) - 1);
    FetchPickUpItem();
    PlacePickUpItem();
}

void DropPoint::FetchPickUpItem() {
    // The button is bound once; while the main screen or its button is not there yet, each later
    // drop tries again.
    if (mPickUpItem || UIMainLink::Get() == nullptr) return;
    engine::RectTransform* button = UIMainLink::Get()->GetPickUpItem(mNo);
    if (button == nullptr) return;
    mPickUpItem = engine::Ref<engine::RectTransform>(button);
    auto* listener = ClickEventTriggerListener::Get(button->sceneObject(), "", false);
    if (listener) listener->onClick = engine::Action::Bind<&DropPoint::OnClickPickUpItem>(this);
}

void DropPoint::PlacePickUpItem() {
    engine::RectTransform* button = mPickUpItem.Get();
    if (button == nullptr) return;
    glm::vec2 local{0.0f};
    if (UIManager::Instance().TryConvertToLocalPosition(&transform(), glm::vec3(0.0f), ECameraType::e3D, local))
        button->SetAnchoredPosition(local);
}

void DropPoint::ReturnAll(ObjList& list) {
    for (auto& obj : list) SceneObjectManager::Instance().DestroyObject(obj.Get(), true, false);
    list.clear();
}

void DropPoint::OnClickPickUpItem() {
    if (mDropCoinObjList.empty() && mDropPopularityObjList.empty()) return;
    // Coins go first, so a pile of both kinds needs two clicks: the first takes the coins, the
    // second the popularity.
    const EAssetsBoundsType kind = mDropCoin > 0 ? EAssetsBoundsType::Coin : EAssetsBoundsType::Popularity;
    PlayerData& player = PlayerData::Instance();
    const ObjList& items = kind == EAssetsBoundsType::Coin ? mDropCoinObjList : mDropPopularityObjList;
    // The starting points are gathered while the items still lie here, because ReturnAll empties
    // the list further down.
    mFlightFrom.clear();
    for (const auto& obj : items)
        if (obj) mFlightFrom.push_back(&obj->transform());
    if (kind == EAssetsBoundsType::Coin) {
        player.ChangedCoin(mDropCoin, true, false);
        // The credit call above receives the plain total; the doubled value only goes to the
        // effect before the total is reset. A pile of 100 is passed on as 100 and shown as 200.
        if (player.RuntimeInfo()->DoubleProfitRemainTime > 0) mDropCoin *= 2;
        AudioManager::Instance()->PlayAudio("click_coin", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    } else {
        player.ChangedPopularity(mDropPopularity, true, false);
        AudioManager::Instance()->PlayAudio("click_popularity", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    }
    const engine::Decimal amount = mDropCoin > 0 ? mDropCoin : engine::Decimal(mDropPopularity);
    if (IUIMain* main = UIMainLink::Get()) {
        // The landing callback may run after this point is gone, so it holds a Ref and checks it
        // instead of capturing this.
        engine::Ref<DropPoint> self(this);
        main->ShowPickUpEffect(kind, mFlightFrom, amount, [self, kind] {
            if (DropPoint* point = self.Get()) point->OnPickUpLanded(kind);
        });
    }
    if (kind == EAssetsBoundsType::Coin) {
        mDropCoin = 0;
        ReturnAll(mDropCoinObjList);
        ReturnAll(mCoinShadowList);
    } else {
        mDropPopularity = 0;
        ReturnAll(mDropPopularityObjList);
        ReturnAll(mPopularityShadowList);
    }
}

// The landed counter pulses, then its number starts rolling.
void DropPoint::OnPickUpLanded(EAssetsBoundsType kind) {
    const bool coin = kind == EAssetsBoundsType::Coin;
    if (coin) {
        WidgetCurrency::DoCoinIconDuang();
    } else {
        WidgetCurrency::DoPopularityDuang();
    }
    // The event waits for the landing, although the credit itself was already made at the click.
    PEventSystem::Instance().BroadcastEvent(coin ? PEvent::CoinChanged : PEvent::PopularityChanged, this);
}
