// The achievement page of the collection book.
#include "guide/AchievementPageItem.h"

#include <algorithm>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/util/GameUtils.h"
#include "guide/AchAtlasItem.h"

// Lists the levels in ascending order and shows them in a recycling grid, with the last one kept
// apart. The ids are collected once here and the grid starts empty; OnShow sets the cell count and
// redraws the last level. The grid then calls FillCell for the cells it needs, and each cell reads
// its own progress.
void AchievementPageItem::OnInit(const ObjectArray& /*parameters*/) {
    mLevelIds.clear();
    for (const auto& [level, rows] : ConfigManager::Instance().AchievementCfgMap()) mLevelIds.push_back(level);
    std::sort(mLevelIds.begin(), mLevelIds.end());
    mGrid = GetComponentByName<engine::LoopGridView>("AchTitleScroll");
    mLastTitleImage = GetComponentByName<AtlasImage>("LastBg/LastTitleImage");
    mLastGetText = GetComponentByName<engine::Text>("LastBg/GetText");
    if (engine::LoopGridView* grid = mGrid.Get())
        grid->Init(0, [this](engine::LoopGridView& g, int index, int, int) { return FillCell(g, index); });
}

void AchievementPageItem::OnShow(const ObjectArray& parameters) {
    BaseItem::OnShow(parameters);
    // The size is cast before 1 is taken off, as an unsigned 0 would wrap. No levels and one level
    // both give 0 cells.
    const int cells = std::max(0, static_cast<int>(mLevelIds.size()) - 1);
    if (engine::LoopGridView* grid = mGrid.Get()) grid->SetItemCount(cells);
    ShowLastLevel();
}

engine::LoopItem* AchievementPageItem::FillCell(engine::LoopGridView& grid, int index) {
    // With 6 levels only indices 0 to 4 get a cell; index 5 is the last level's.
    if (index < 0 || index + 1 >= static_cast<int>(mLevelIds.size())) return nullptr;
    engine::LoopItem* cell = grid.NewItem("AchAtlasItem");
    if (AchAtlasItem* item = cell ? cell->sceneObject()->GetComponent<AchAtlasItem>() : nullptr) {
        // Init finds the cell's parts, which SetData needs.
        item->Init();
        item->SetData(mLevelIds[index]);
    }
    return cell;
}

void AchievementPageItem::ShowLastLevel() {
    if (mLevelIds.empty()) return;
    const int32_t last = mLevelIds.back();
    const bool reached = PlayerData::Instance().IsReachAchievement(last);
    if (AtlasImage* statue = mLastTitleImage.Get()) {
        // The sprite goes by the number of levels, the reached test by the level's id; the two
        // agree while ids run from 1 without gaps.
        statue->spriteName("icon-diaoxiang" + std::to_string(mLevelIds.size()));
        statue->SetNativeSize();
        statue->SetColor(reached ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
    if (engine::Text* label = mLastGetText.Get()) {
        label->SetText(reached ? "已达成" : "未达成");
        label->SetColor(GameUtils::ConverHexToColor(reached ? "60b54c" : "8f8f8f"));
    }
}
