// A car tile: its state is the saved car state (0 without a record); the tile keeps the table row only
// between fills (rows live as long as the tables).
#include "screens/manage/CarUIItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "screens/main/UIToast.h"

namespace {
// Fills a car tile from its table row and the player's saved record, then answers taps according
// to the car's state. SetData stores the row and the state, ShowState switches the matching blocks
// on, and OnClickSelf later relies on both stored values. State 0 shows the undiscovered block, 1
// the price block and 2 the owned block.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
}  // namespace

void CarUIItem::OnInit(const ObjectArray& /*parameters*/) {
    mItemImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/ItemImage"));
    mBrandImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/BrandImage"));
    mMask = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item/UnFind/MaskImage"));
    mUnFind = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item/UnFind"));
    mUnGet = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item/UnGet"));
    mGet = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item/Get"));
    mNewImage = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item/NewImage"));
    mBody = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Item"));
    mPriceText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/UnGet/PriceText"));
    mCurrencyImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/UnGet/Image"));
    mNameText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/ItemName"));
    mModelText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Item/ItemModel"));
    // The tap listener sits on the "Item" child, not on the tile's root object.
    if (engine::SceneObject* body = mBody.Get())
        ClickEventTriggerListener::Get(body, "click", false)->onClick = engine::Action::Bind<&CarUIItem::OnClickSelf>(this);
}

void CarUIItem::SetData(const std::string& id) {
    mId = id;
    mData = ConfigManager::Instance().GetCarCfg(id);
    // Without a row the fill ends here, and the null mData makes OnClickSelf ignore taps.
    if (!mData) {
        engine::Log::Warning(engine::Format("车辆数据未在表中找到！ ID:{0}", id));
        return;
    }
    const CarProperty* property = PlayerData::Instance().GetCarProperty(id);
    // A car without a record counts as state 0, so it appears undiscovered and carries no new
    // badge.
    mState = property ? property->State : 0;
    SetActive(mNewImage, property && property->IsNew);
    if (engine::Text* t = mNameText.Get()) t->SetText(mData->Brand);
    if (engine::Text* t = mModelText.Get()) t->SetText(mData->Model);
    if (AtlasImage* image = mItemImage.Get()) {
        image->spriteName("CarIcon$" + mData->Icon);
        image->SetNativeSize();
    }
    if (AtlasImage* image = mBrandImage.Get()) {
        image->spriteName("CarLogo$" + mData->BrandIcon);
        image->SetNativeSize();
    }
    ShowState();
    // The pairs are centred last, after the sprites, the name and the price have been set for this
    // car.
    GameUtils::SetUI2Center(mBrandImage.Get(), mNameText.Get(), 2, 0);
    GameUtils::SetUI2Center(mCurrencyImage.Get(), mPriceText.Get(), 0, 0);
}

void CarUIItem::ShowState() {
    SetActive(mMask, mState == 0);
    SetActive(mUnFind, mState == 0);
    SetActive(mUnGet, mState == 1);
    SetActive(mGet, mState == 2);
    // Only state 1 has a price to show; the other states leave the price text untouched.
    if (mState != 1) return;
    if (engine::Text* price = mPriceText.Get()) {
        price->SetText(std::to_string(mData->Price));
        // A balance equal to the price is enough: 500 coins for a price of 500 gives kEnoughColor,
        // 499 gives kShortColor. The comparison is made at fill time.
        const bool enough = PlayerData::Instance().Info()->Coin >= engine::Decimal(mData->Price);
        price->SetColor(GameUtils::ConverHexToColor(enough ? kEnoughColor : kShortColor));
    }
}

void CarUIItem::OnClickSelf() {
    if (!mData) return;
    // An undiscovered car only names the popularity it needs; its new flag stays set and no window
    // opens.
    if (mState == 0) {
        UIToast::ShowToast(engine::Format("知名度需达到{0}", mData->UnlockPopularity));
        return;
    }
    const CarProperty* property = PlayerData::Instance().GetCarProperty(mId);
    // The record is looked up afresh, and the flag is written only if it is still set, so repeated
    // taps don't write it again.
    if (property && property->IsNew) PlayerData::Instance().SetCarMapIsNew(mId, false);
    // Hides the badge at once, without waiting for the next fill.
    SetActive(mNewImage, false);
    if (BaseUI* view = UIManager::Instance().AddView("UIItemMsg")) {
        view->Init();
        view->Show({true, mData->ID});
    }
}
