// An ornament level's cell. Its level for the sprite, the new mark and the in-use test is its place in
// the row plus one; ownership and delivery read the table row's level (the table lists levels in order).
#include "screens/manage/OrnamentItem.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/LoopItem.h"
#include "framework/app/App.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "screens/main/UIToast.h"
#include "screens/manage/OrnamentListItem.h"
#include "screens/manage/OrnamentPageItem.h"
#include "screens/manage/UIDriveManager.h"

namespace {
// Turns an ornament id and its place in the row into one of five states, then drives the cell's
// look, selection mark and tap from that state. SetData computes the state first, ShowLook
// switches the widgets, and ShowSelectMark comes last because it reads the visibility ShowLook has
// just set. A tap explains the lock, toggles a batch pick or opens the pop-up. The picks live in
// the page's map, keyed by ornament type, so cells of one type compete for a single entry.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// An absent list counts as an empty one.
bool Contains(const std::optional<std::vector<int32_t>>& list, int32_t value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}
void Remove(std::optional<std::vector<int32_t>>& list, int32_t value) {
    // std::remove only shifts the kept values forward; the erase cuts the leftover tail, so
    // duplicates of the value go too.
    if (list) list->erase(std::remove(list->begin(), list->end(), value), list->end());
}
bool IsActive(const engine::Ref<engine::SceneObject>& obj) {
    engine::SceneObject* o = obj.Get();
    return o && o->activeSelf();
}
}  // namespace

void OrnamentItem::OnInit(const ObjectArray& /*parameters*/) {
    auto obj = [this](const char* path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    mItemGo = obj("Item");
    mItemImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/ItemImage"));
    mItemName = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/ItemName"));
    mUnFind = obj("Item/UnFind");
    mMask = obj("Item/UnFind/MaskImage");
    mUnGet = obj("Item/UnGet");
    mPriceText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/UnGet/PriceText"));
    mCoin = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/UnGet/Image"));
    mGet = obj("Item/Get");
    mGetText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/Get/Text"));
    mUseImage = obj("Item/Get/UseImage");
    mSelect = obj("Item/Get/Select");
    mDelivery = obj("Item/Delivery");
    mRed = obj("Item/RedImage");
    mNew = obj("Item/NewImage");
    if (engine::SceneObject* body = mItemGo.Get())
        ClickEventTriggerListener::Get(body, "click", false)->onClick =
            engine::Action::Bind<&OrnamentItem::OnClickSelf>(this);
}

// Looked up on each call, not stored; null while the window is absent or its page is of another
// class.
OrnamentPageItem* OrnamentItem::Page() const {
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    return window ? dynamic_cast<OrnamentPageItem*>(window->Page(UIDriveManager::UIDMPageType::ORNAMENT)) : nullptr;
}

// Goes from the cell's loop item to the list that owns it, then to the row component on the same
// object as that list.
OrnamentListItem* OrnamentItem::Row() const {
    const auto* item = sceneObject()->GetComponent<engine::LoopItem>();
    engine::Component* list = item ? item->owner() : nullptr;
    return list ? list->sceneObject()->GetComponent<OrnamentListItem>() : nullptr;
}

// Needs mCfg set. The order of the tests decides: a pending delivery wins over ownership, and
// ownership over the unlock condition. For example, a reached level 2 with UsingLevel 2 gives
// kInUse, with UsingLevel 3 kOwned, and with a due time still ahead kInDelivery.
int32_t OrnamentItem::ComputeState(int32_t level) const {
    PlayerData& player = PlayerData::Instance();
    const OrnamentProperty* property = player.GetOrnamentProperty(mCfg->RootName);
    const bool unlocked = ConfigManager::Instance().IsReachCondition(mCfg->UnlockCondition);
    // Without a property record there is nothing owned or on its way, so only the unlock condition
    // counts.
    if (!property) return unlocked ? kBuyable : kLocked;
    if (property->DeliveryTimeDatas) {
        const auto* delivery = property->DeliveryTimeDatas->Get(std::to_string(mCfg->Level));
        // A delivery whose due time has been reached no longer counts here; the level then falls
        // through to the ownership test.
        if (delivery && *delivery && (*delivery)->DeliveryTime > App::Instance()->NowUnixTime()) return kInDelivery;
    }
    if (player.IsReachOrnamentLevel(mCfg->RootName, mCfg->Level)) return property->UsingLevel == level ? kInUse : kOwned;
    return unlocked ? kBuyable : kLocked;
}

void OrnamentItem::SetData(const std::string& id, int32_t index) {
    const int32_t level = index + 1;
    mCfg = ConfigManager::Instance().GetOrnamentCfg(id);
    // After an unknown id mCfg is null, which makes OnClickSelf ignore taps, while the id, state
    // and widgets keep their previous values.
    if (!mCfg) {
        engine::Log::Warning(engine::Format("装饰数据未找到 ID：{0}", id));
        return;
    }
    mId = id;
    mState = ComputeState(level);
    if (AtlasImage* image = mItemImage.Get()) {
        // Index 2 with icon "lamp" gives "Ornament3$lamp".
        image->spriteName("Ornament" + std::to_string(level) + "$" + mCfg->Icon);
        image->SetNativeSize();
    }
    if (engine::Text* name = mItemName.Get()) name->SetText(mCfg->OrnamentName);
    SetActive(mRed, false);
    const OrnamentProperty* property = PlayerData::Instance().GetOrnamentProperty(mCfg->RootName);
    // Set before ShowLook, which switches the mark off again for a locked level.
    SetActive(mNew, property && Contains(property->NewLevel, level));
    ShowLook();
    ShowSelectMark();
}

void OrnamentItem::ShowLook() {
    SetActive(mMask, mState == kLocked);
    SetActive(mUnFind, mState == kLocked);
    SetActive(mUnGet, mState == kBuyable);
    // The same object serves owned and in use; IsSelectable tells them apart by mUseImage.
    SetActive(mGet, mState == kOwned || mState == kInUse);
    SetActive(mUseImage, mState == kInUse);
    SetActive(mDelivery, mState == kInDelivery);
    if (mState == kLocked) {
        SetActive(mRed, false);
        SetActive(mNew, false);
    }
    if (mState == kBuyable) {
        if (engine::Text* price = mPriceText.Get()) {
            price->SetText(std::to_string(mCfg->Price));
            // Compared as Decimal, the type the coins are held against; a balance equal to the
            // price is enough.
            const bool enough = PlayerData::Instance().Info()->Coin >= engine::Decimal(mCfg->Price);
            price->SetColor(GameUtils::ConverHexToColor(enough ? kEnoughColor : kShortColor));
        }
        // Placed after the text is set, so the pair is arranged around the new price and not the
        // one from the cell's previous fill.
        GameUtils::SetUI2Center(mCoin.Get(), mPriceText.Get(), 5, 0);
    } else if (mState == kOwned || mState == kInUse) {
        if (engine::Text* word = mGetText.Get()) {
            word->SetText(mState == kInUse ? "使用中" : "已购买");
            word->SetColor(GameUtils::ConverHexToColor(mState == kInUse ? kInUseColor : kOwnedColor));
        }
    }
}

// The page's use button doubles as the mode flag: it is visible only between the batch button and
// cancel, so there is no separate variable to keep in step.
bool OrnamentItem::InSelectionMode() const {
    const OrnamentPageItem* page = Page();
    const engine::SceneObject* use = page ? page->UseBtn() : nullptr;
    return use && use->activeSelf();
}

// Reads widget visibility instead of mState, so it is right only after ShowLook has run for the
// current data.
bool OrnamentItem::IsSelectable() const {
    return IsActive(mGet) && !IsActive(mUseImage) && InSelectionMode();
}

void OrnamentItem::ShowSelectMark() {
    bool picked = false;
    if (mCfg && IsSelectable()) {
        // Page() cannot be null here, since IsSelectable has just found its use button.
        const auto* picks = Page()->SelectItemMap();
        const std::string* entry = picks ? picks->Get(mCfg->RootName) : nullptr;
        picked = entry && *entry == mId;
    }
    SetActive(mSelect, picked);
}

void OrnamentItem::OnClickSelf() {
    if (!mCfg) return;
    ConfigManager& config = ConfigManager::Instance();
    // The condition is tested again because mState dates from the last fill; a level unlocked
    // since then goes on to the pop-up instead of the toast.
    if (mState == kLocked && !config.IsReachCondition(mCfg->UnlockCondition)) {
        UIToast::ShowToast(config.GetUnReachConditionString(mCfg->UnlockCondition));
        return;
    }
    // Comes before the marks are cleared, so picking a level for batch use leaves its new mark in
    // place.
    if (IsSelectable()) {
        ToggleSelection();
        return;
    }
    if (OrnamentProperty* property = PlayerData::Instance().GetOrnamentProperty(mCfg->RootName)) {
        Remove(property->NewLevel, mCfg->Level);
        Remove(property->RedLevel, mCfg->Level);
    }
    SetActive(mNew, false);
    SetActive(mRed, false);
    if (BaseUI* view = UIManager::Instance().AddView("UIItemMsg")) {
        view->Init();
        // Passes the cell itself along with the id.
        view->Show({false, mId, engine::Ref<OrnamentItem>(this)});
    }
}

// One entry per type: with level 2 picked, a tap on level 3 replaces it, and a second tap on level
// 3 removes the entry.
void OrnamentItem::ToggleSelection() {
    OrnamentPageItem* page = Page();
    auto* picks = page ? page->SelectItemMap() : nullptr;
    if (!picks) return;
    const std::string* entry = picks->Get(mCfg->RootName);
    if (!entry) {
        (*picks)[mCfg->RootName] = mId;
    } else if (*entry != mId) {
        (*picks)[mCfg->RootName] = mId;
        // The cell that lost the pick still shows its mark, so the row's shown cells are
        // refreshed. A first pick or a removal changes this cell alone.
        if (OrnamentListItem* row = Row()) row->RefreshShownCells();
    } else {
        picks->erase(mCfg->RootName);
    }
    const std::string* now = picks->Get(mCfg->RootName);
    SetActive(mSelect, now && *now == mId);
    // The count may have changed, so the button text follows each toggle.
    page->SetUseBtnText();
}
