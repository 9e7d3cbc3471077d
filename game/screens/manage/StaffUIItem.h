// One tile of the staff page: a staff type's picture, name, level, the price of its next step, its
// hire and level-up hints, the level-up cool-down bar, and the marmot's work and rest or the
// repairman's repairs left. A tap opens the staff pop-up.
#pragma once

#include <cstdint>
#include <string>

#include "data/config/StaffCfg.h"
#include "data/player/StaffProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class StaffUIItem : public BaseItem {
public:
    static constexpr const char* kWorkColor = "72E95F";
    static constexpr const char* kRestColor = "E8615F";

    void SetData(int32_t type);
    // After a level-up in the pop-up: counts again while the marmot rests or a cool-down runs.
    void CheckUpdateState();
    bool StopUpdate() const { return mStopUpdate; }
    int32_t Type() const { return mType; }
    void OnClickSelf();

    engine::SceneObject* RestObject() const { return mRest.Get(); }
    engine::Text* RestText() const { return mRestText.Get(); }
    engine::SceneObject* CoolDownObject() const { return mFillBG.Get(); }
    engine::Image* FillImage() const { return mFillImage.Get(); }
    engine::Text* CountDownText() const { return mTime.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void Update() override;

private:
    void ShowTypeTag(int32_t type);
    void ShowHired(int64_t now);
    void UpdateRestText(int64_t now, bool force);
    void UpdateCoolDown(int64_t now, bool force);

    engine::Ref<engine::Text> mName;
    engine::Ref<engine::Text> mLevel;
    engine::Ref<AtlasImage> mImage;
    engine::Ref<AtlasImage> mTypeImage;
    engine::Ref<AtlasImage> mTypeBG;
    engine::Ref<engine::SceneObject> mRest;
    engine::Ref<engine::Text> mRestText;
    engine::Ref<engine::SceneObject> mTips;
    engine::Ref<engine::SceneObject> mLevelTips;
    engine::Ref<engine::SceneObject> mNew;
    engine::Ref<engine::SceneObject> mSpecial;
    engine::Ref<engine::SceneObject> mPrice;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<engine::SceneObject> mFillBG;
    engine::Ref<engine::Image> mFillImage;
    engine::Ref<engine::Text> mTime;

    int32_t mType = 0;
    std::string mId;
    const StaffCfg* mShowCfg = nullptr;
    const StaffCfg* mCurCfg = nullptr;
    const StaffCfg* mLastCfg = nullptr;
    StaffProperty* mState = nullptr;  // the save's record; read within one call only
    int64_t mLastRestSeconds = 0;
    int64_t mLastCoolDownSeconds = 0;
    bool mIsMax = false;
    bool mStopUpdate = true;
    std::string mRestLabel;
};
