// One title cell of the achievement window: a level's portrait and lettering, framed when current,
// marked when reached, locked otherwise.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class AchTitleItem : public BaseItem {
public:
    void SetData(int32_t level);
    int32_t Level() const { return mLevel; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClickItem();

    engine::Ref<AtlasImage> mItemBG;
    engine::Ref<engine::SceneObject> mSelectGO;
    engine::Ref<AtlasImage> mItemHuman;
    engine::Ref<AtlasImage> mTextImage;
    engine::Ref<engine::SceneObject> mReachImage;
    engine::Ref<engine::SceneObject> mLockedGO;
    int32_t mLevel = 0;
};
