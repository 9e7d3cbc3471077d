// A day cell of the sign-in dialog: the day's reward icon and text, its background by whether the day
// is reached, the mark of today and the got flag. A tap shows the reward's information.
#pragma once

#include <cstdint>
#include <optional>

#include "data/config/SignInCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class SignInItem : public BaseItem {
public:
    // The row of `day` (1..7) of the first week when `isNewbie`, else of the regular week.
    void SetData(bool isNewbie, int32_t day);
    void ClearData() { mCfg.reset(); }
    const SignInCfg* Cfg() const { return mCfg ? &*mCfg : nullptr; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void ShowMarks(int32_t day);
    void ShowReward();
    void OnClickSelf();

    engine::Ref<engine::SceneObject> mBGAfter;
    engine::Ref<engine::SceneObject> mBGBefore;
    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mDayValue;
    engine::Ref<engine::Text> mCount;
    engine::Ref<engine::SceneObject> mSelected;
    engine::Ref<engine::SceneObject> mGotFlag;
    std::optional<SignInCfg> mCfg;
};
