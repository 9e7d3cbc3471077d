// The item pop-up for a car or an ornament level: picture, name, description, the popularity and income
// it grants, the props its purchase consumes and the buy button; it also puts an owned ornament level in
// use and speeds up its delivery, and offers a rewarded advertisement that makes up a small coin gap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/CarCfg.h"
#include "data/config/OrnamentCfg.h"
#include "data/config/StoreCfg.h"
#include "data/config/UnlockConditionCfg.h"
#include "data/player/DeliveryProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class OrnamentItem;

class UIItemMsg : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kUseDelay = 0.3f;
    static constexpr float kCloseTipSeconds = 2.0f;
    static constexpr const char* kFingerPath = "Map/items/finger";
    static constexpr const char* kSmokePath = "Map/Effect/bornSmoke";

    // The smokes of one use; shared with the use routine so that they outlive the pop-up.
    using Smokes = std::vector<engine::Ref<ParticlePoolService>>;

    bool IsCar() const { return mIsCar; }
    const std::string& ItemId() const { return mId; }
    ParticlePoolService* Finger() const { return mFinger.Get(); }
    const TaskPtr& UseTask() const { return mUseTask; }

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    // Gives the finger back to its pool first: the mask's tap destroys the pop-up with its button.
    void DestroySelf() override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;
    void Update() override;

private:
    void ReadParameters(const ObjectArray& parameters);
    void StartCloseTip();
    void setPanelData();
    bool FillCar();
    bool FillOrnament();
    void FillReward(const std::vector<int32_t>& reward, int64_t rewardPopularity);
    void FillMakeUp();
    void SetPropItems();
    engine::LoopItem* FillNeedPropRow(engine::LoopListView& list, int index);
    void ShowFinger();
    void GiveBackFinger();
    int64_t Price() const;
    int32_t BuyCondition() const;
    bool PopularityAllowsBuy() const;

    void onClickBtnBuy();
    void onClickUseBtn();
    void onClickMakeUpBtn();
    void onClickDeliveryBtn();
    void OnMakeUpRewarded();
    void OnDeliveryRewarded();
    void afterBuyCar();
    void afterBuyOrnament();
    void ConsumeConditionProps();
    static engine::Routine iUseOrnament(std::string type, int32_t level, std::shared_ptr<Smokes> smokes);

    // Children.
    engine::Ref<engine::SceneObject> mCarMsg, mOrnamentMsg, mGetText, mUsingText, mBuyBtn, mUseBtn, mMakeUpBtn;
    engine::Ref<engine::SceneObject> mMakeUpTips, mDelivery, mDian2, mDian3, mNeedProp, mCloseTipsGo;
    engine::Ref<engine::Text> mCostText, mMakeUpCount, mBrandText, mCarDes, mOrnamentName, mOrnamentDes;
    engine::Ref<engine::Text> mDeliveryTime, mReward1Text, mReward1Count, mReward2Text, mReward2Count, mCloseTips;
    engine::Ref<AtlasImage> mCurrency, mBrandImage, mCarImage, mOrnamentImage, mReward1Icon;
    engine::Ref<engine::LoopListView> mPropList;

    // The item.
    bool mIsCar = false;
    std::string mId;
    const CarCfg* mCarCfg = nullptr;
    const OrnamentCfg* mOrnamentCfg = nullptr;
    std::shared_ptr<DeliveryProperty> mDeliveryShown;
    int64_t mLastRemain = 0;
    const StoreCfg* mStoreCfg = nullptr;
    const UnlockConditionCfg* mConditionCfg = nullptr;
    int32_t mPropCount = 0;
    engine::Ref<OrnamentItem> mCell;
    engine::Ref<ParticlePoolService> mFinger;
    bool mStopUpdate = true;
    TaskPtr mUseTask;
    std::shared_ptr<Smokes> mSmokes = std::make_shared<Smokes>();
};
