// One car tile of the car page: locked, buyable (with its price, coloured by the coins) or owned, with
// its new mark; a tap on a tile that is not locked opens the item pop-up for the car.
#pragma once

#include <cstdint>
#include <string>

#include "data/config/CarCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class CarUIItem : public BaseItem {
public:
    static constexpr const char* kEnoughColor = "FDB25A";
    static constexpr const char* kShortColor = "FF1E20";

    void SetData(const std::string& id);
    int32_t State() const { return mState; }
    const std::string& Id() const { return mId; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClickSelf();
    void ShowState();

    engine::Ref<AtlasImage> mItemImage;
    engine::Ref<AtlasImage> mBrandImage;
    engine::Ref<engine::SceneObject> mMask;
    engine::Ref<engine::SceneObject> mUnFind;
    engine::Ref<engine::SceneObject> mUnGet;
    engine::Ref<engine::SceneObject> mGet;
    engine::Ref<engine::SceneObject> mNewImage;
    engine::Ref<engine::SceneObject> mBody;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<AtlasImage> mCurrencyImage;
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Text> mModelText;
    int32_t mState = 0;
    std::string mId;
    const CarCfg* mData = nullptr;
};
