// The achievement page of the collection book: one atlas cell per level but the last, which stands
// apart as a statue.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class AchievementPageItem : public BaseItem {
public:
    const std::vector<int32_t>& LevelIds() const { return mLevelIds; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShow(const ObjectArray& parameters) override;

private:
    engine::LoopItem* FillCell(engine::LoopGridView& grid, int index);
    void ShowLastLevel();

    std::vector<int32_t> mLevelIds;  // ascending
    engine::Ref<engine::LoopGridView> mGrid;
    engine::Ref<AtlasImage> mLastTitleImage;
    engine::Ref<engine::Text> mLastGetText;
};
