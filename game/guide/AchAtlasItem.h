// One cell of the achievement atlas: a level's statue, name and label, lit once the level is reached.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class AchAtlasItem : public BaseItem {
public:
    void SetData(int32_t level);

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    engine::Ref<AtlasImage> mItemBg;
    engine::Ref<AtlasImage> mItemImage;
    engine::Ref<engine::Text> mTitleName;
    engine::Ref<engine::Text> mGetText;
};
