// One row of the delivery panel: the parcel's ornament level, its countdown and fast-delivery
// advertisement while in transit, or its go button (with the red dot of an unseen arrival) once due.
#pragma once

#include <cstdint>
#include <memory>

#include "data/config/OrnamentCfg.h"
#include "data/player/DeliveryProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class DeliveryItem : public BaseItem {
public:
    static constexpr const char* kInTransitText = "正在快递中...";
    static constexpr const char* kArrivedText = "快递签收啦，快去看看";
    static constexpr const char* kJustArrivedText = "配送到达";

    void SetData(std::shared_ptr<DeliveryProperty> dp, bool isShowRedDot);
    const DeliveryProperty* Parcel() const { return mParcel.get(); }
    bool Stopped() const { return mStopped; }

    void OnClickAd();
    void OnClickGoto();

protected:
    void OnInit(const ObjectArray& parameters) override;
    void Update() override;

private:
    void OnFastDelivered();
    void ShowArrived(bool arrived);

    engine::Ref<AtlasImage> mItemImage;
    engine::Ref<engine::Text> mItemName;
    engine::Ref<engine::SceneObject> mReachGo;
    engine::Ref<engine::SceneObject> mCountDown;
    engine::Ref<engine::Text> mCountDownText;
    engine::Ref<engine::SceneObject> mAdButton;
    engine::Ref<engine::SceneObject> mGotoBtn;
    engine::Ref<engine::SceneObject> mRedDot;
    engine::Ref<engine::Text> mDes;
    const OrnamentCfg* mCfg = nullptr;
    std::shared_ptr<DeliveryProperty> mParcel;
    int64_t mRemaining = 0;
    bool mStopped = true;
};
