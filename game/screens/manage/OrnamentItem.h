// One ornament level's cell in its type's row: locked, buyable, owned, in use or on its way; in the
// page's selection mode an owned level not in use is picked for batch use instead of opened.
#pragma once

#include <cstdint>
#include <string>

#include "data/config/OrnamentCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class OrnamentListItem;
class OrnamentPageItem;
struct OrnamentProperty;

class OrnamentItem : public BaseItem {
public:
    enum State { kLocked = 0, kBuyable = 1, kOwned = 2, kInUse = 3, kInDelivery = 4 };
    static constexpr const char* kEnoughColor = "f4831f";
    static constexpr const char* kShortColor = "ef2a2a";
    static constexpr const char* kOwnedColor = "b9b9b9";
    static constexpr const char* kInUseColor = "F3933D";

    void SetData(const std::string& id, int32_t index);
    engine::SceneObject* ItemGo() const { return mItemGo.Get(); }
    const std::string& Id() const { return mId; }
    int32_t State() const { return mState; }
    // The row whose list holds the cell now; null outside a row.
    OrnamentListItem* Row() const;
    void OnClickSelf();

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    int32_t ComputeState(int32_t level) const;
    void ShowLook();
    void ShowSelectMark();
    bool IsSelectable() const;
    bool InSelectionMode() const;
    OrnamentPageItem* Page() const;
    void ToggleSelection();

    std::string mId;
    const OrnamentCfg* mCfg = nullptr;
    int32_t mState = kInUse;  // before the first fill
    engine::Ref<engine::SceneObject> mItemGo;
    engine::Ref<AtlasImage> mItemImage;
    engine::Ref<engine::Text> mItemName;
    engine::Ref<engine::SceneObject> mUnFind, mMask, mUnGet, mGet, mUseImage, mSelect, mDelivery, mRed, mNew;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<AtlasImage> mCoin;
    engine::Ref<engine::Text> mGetText;
};
