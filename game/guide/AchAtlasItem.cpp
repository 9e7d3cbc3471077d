// The achievement atlas cell. A level without rows gets no name.
#include "guide/AchAtlasItem.h"

#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/util/GameUtils.h"

// Finds the cell's parts by path once, then fills them for a level on each SetData. SetData relies
// on these references, so Init has to come first. It writes every part it finds whether or not the
// level is reached, so a cell reused for another level keeps nothing of the old one.
void AchAtlasItem::OnInit(const ObjectArray& /*parameters*/) {
    mItemBg = GetComponentByName<AtlasImage>("Item/ItemBg");
    mItemImage = GetComponentByName<AtlasImage>("Item/ItemImage");
    mTitleName = GetComponentByName<engine::Text>("Item/TitleName");
    mGetText = GetComponentByName<engine::Text>("Item/GetText");
}

void AchAtlasItem::SetData(int32_t level) {
    const bool reached = PlayerData::Instance().IsReachAchievement(level);
    const std::string id = std::to_string(level);
    if (AtlasImage* statue = mItemImage.Get()) {
        statue->spriteName("icon-diaoxiang" + id);
        // Comes after the sprite is set, since the native size is that of the current sprite.
        statue->SetNativeSize();
        statue->SetColor(reached ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
    if (engine::Text* name = mTitleName.Get()) {
        const auto* rows = ConfigManager::Instance().GetAchievementData(level);
        name->SetText(rows && !rows->empty() ? rows->front().AchName : std::string());
    }
    // Reached levels have a background each, while unreached ones share a single one.
    if (AtlasImage* bg = mItemBg.Get()) bg->spriteName(reached ? "pic_biaoqian" + id : std::string("pic_biaoqianhui"));
    if (engine::Text* label = mGetText.Get()) {
        label->SetText(reached ? "已达成" : "未达成");
        label->SetColor(GameUtils::ConverHexToColor(reached ? "60b54c" : "898989"));
    }
}
