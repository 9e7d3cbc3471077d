// The staff pop-up of one staff type: its picture, level, name and description, this level's and the
// next level's reward and effect, the condition of the next step, the level-up cool-down, and the
// buttons to hire, level up, end the cool-down or make up a small shortfall by a rewarded
// advertisement, or go to the daily sign-in for a special staff member.
// Deliberate, as designed: a hire with coins starts no cool-down, a hire through the make-up
// advertisement starts row 0's.
#pragma once

#include <cstdint>
#include <string>

#include "data/config/StaffCfg.h"
#include "data/config/StoreCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/PoolLease.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
#include "screens/manage/StaffUIItem.h"

class UIStaffMsg : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kTipsSeconds = 2.0f;
    static constexpr const char* kFingerEffect = "Map/items/finger";
    static constexpr const char* kMetColor = "508A4C";
    static constexpr const char* kUnmetColor = "E96160";
    static constexpr const char* kWorkColor = "2EA420";

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    // Gives the make-up finger back to its pool before the panel goes, so that a tap on the mask never
    // destroys a pooled instance.
    void DestroySelf() override;

    int32_t Type() const { return mType; }
    bool StopUpdate() const { return mStopUpdate; }
    ParticlePoolService* Finger() const { return mFinger.Get(); }

    void onClickGetBtn();
    void onClickLevelUpBtn();
    void onClickAdBtn();
    void onClickAdMakeUpBtn();
    void onClickGotoBtn();

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;
    void Update() override;

private:
    void ReadParameters(const ObjectArray& parameters);
    void setPanelData();
    void FillTexts();
    void FillCondition();
    void FillWorkLine(int64_t now);
    void FillCoolDown(int64_t now);
    void FillButtons(int64_t now);
    void FillMakeUp();
    std::string EffectText(const StaffCfg& row) const;
    void UpdateRestText(int64_t now, bool force);
    void AfterPurchase();
    void OnCoolDownRewarded();
    void OnMakeUpRewarded();
    void PulseCloseTips();
    void KillCloseTips();
    void ReturnFinger();
    int64_t Cost() const;

    // Children.
    engine::Ref<AtlasImage> mStaffImage;
    engine::Ref<engine::Text> mLevelText, mNameText, mDes, mRestText;
    engine::Ref<engine::SceneObject> mCurrentLevel, mNextLevel;
    engine::Ref<engine::Text> mCurrentReward, mCurrentDes, mNextReward, mNextDes;
    engine::Ref<engine::SceneObject> mCondition;
    engine::Ref<engine::Text> mConditionText;
    engine::Ref<AtlasImage> mConditionImage;
    engine::Ref<engine::SceneObject> mQualifications;
    engine::Ref<engine::Text> mCoolDownText;
    engine::Ref<engine::Slider> mCoolDownSlider;
    engine::Ref<engine::SceneObject> mLevelUpButton, mGetButton, mGotoButton, mAdButton, mAdMakeUpBtn;
    engine::Ref<AtlasImage> mLevelUpCoin, mGetCoin;
    engine::Ref<engine::Text> mLevelUpCost, mGetCost;
    engine::Ref<engine::SceneObject> mMakeUpTips;
    engine::Ref<engine::Text> mMakeUpCoinText;
    engine::Ref<engine::SceneObject> mFullText;
    engine::Ref<engine::Text> mCloseTips;

    int32_t mType = 0;
    std::string mId;
    const StaffCfg* mShowCfg = nullptr;
    const StaffCfg* mNextCfg = nullptr;
    const StaffCfg* mCurCfg = nullptr;
    const StaffCfg* mLastCfg = nullptr;
    const StoreCfg* mStoreCfg = nullptr;
    engine::Ref<StaffUIItem> mTile;
    PoolLease<ParticlePoolService> mFinger;
    bool mIsMax = false;
    int64_t mLastRestSeconds = 0;
    int64_t mLastCoolDownSeconds = 0;
    std::string mRestLabel;
    bool mStopUpdate = true;
};
