// The achievement title cell.
#include "guide/AchTitleItem.h"

#include <string>

#include "data/player/PlayerData.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "screens/main/UIToast.h"

namespace {
// Does nothing for an empty reference, and skips SetActive when the object is already in the
// wanted state.
void SetShown(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* obj = ref.Get(); obj && obj->activeSelf() != shown) obj->SetActive(shown);
}
}  // namespace

void AchTitleItem::OnInit(const ObjectArray& /*parameters*/) {
    mItemBG = GetComponentByName<AtlasImage>("ItemBG");
    mSelectGO = GetSceneObjectByName("SelectGO");
    mItemHuman = GetComponentByName<AtlasImage>("ItemHuman");
    mTextImage = GetComponentByName<AtlasImage>("TextImage");
    mReachImage = GetSceneObjectByName("ReachImage");
    mLockedGO = GetSceneObjectByName("LockedGO");
    if (engine::SceneObject* bg = GetSceneObjectByName("ItemBG"))
        ClickEventTriggerListener::Get(bg, "click", false)->onClick = engine::Action::Bind<&AchTitleItem::OnClickItem>(this);
}

// Sorts the level into its state and sets every part from it, so a cell can be given another level
// at any time. With level 3 current and 1 and 2 reached, 3 is framed, 1 and 2 are marked, and 4
// onwards are locked.
void AchTitleItem::SetData(int32_t level) {
    mLevel = level;
    PlayerData& player = PlayerData::Instance();
    const bool current = level == player.GetPlayerCurrentAchID();
    const bool reached = player.IsReachAchievement(level);
    // Current and reached can both hold, as the last level stays current once reached; such a cell
    // is framed and marked.
    const bool locked = !reached && !current;
    const std::string id = std::to_string(level);
    if (AtlasImage* bg = mItemBG.Get()) bg->spriteName(locked ? "panel_weijiesuo" : "touxiangdi" + id);
    SetShown(mSelectGO, current);
    if (AtlasImage* human = mItemHuman.Get()) {
        human->spriteName("touxiang" + id);
        human->SetNativeSize();
        // The sprite is set even for a locked level, and only its object is hidden.
        SetShown(engine::Ref<engine::SceneObject>(human->sceneObject()), !locked);
    }
    if (AtlasImage* lettering = mTextImage.Get()) {
        lettering->spriteName("title_text_" + id);
        lettering->SetNativeSize();
        SetShown(engine::Ref<engine::SceneObject>(lettering->sceneObject()), !locked);
    }
    SetShown(mReachImage, reached);
    SetShown(mLockedGO, locked);
}

// Tests the player's progress again at the tap instead of trusting what SetData showed. The
// current level, while not yet reached, gives no message.
void AchTitleItem::OnClickItem() {
    PlayerData& player = PlayerData::Instance();
    if (player.IsReachAchievement(mLevel)) {
        UIToast::ShowToast("已达成该成就");
    } else if (mLevel != player.GetPlayerCurrentAchID()) {
        UIToast::ShowToast("请达成上一个成就");
    }
}
