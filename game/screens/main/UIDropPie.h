// The drop-pie dialog: a coin reward proportional to the player's income per minute, taken free for
// the first DROP_PIE_FREE_COUNT pies of the whole game and afterwards for a rewarded advertisement.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIDropPie : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    // The reward is this many minutes of income, scaled by DROP_PIE_BOUNDS_LIMIT.
    static constexpr int64_t kIncomeMinutes = 120;

    int64_t BoundsCoin() const { return mBoundsCoin; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    static int64_t DrawBoundsCoin();
    void OnClickFree();
    void OnClickEat();
    void OnGetBounds();
    void OnClickClose();

    engine::Ref<AtlasImage> mBoundsIcon;
    engine::Ref<engine::Text> mBoundsValue;
    engine::Ref<engine::SceneObject> mFreeBtn;
    engine::Ref<engine::SceneObject> mEatBtn;
    int64_t mBoundsCoin = 0;
};
