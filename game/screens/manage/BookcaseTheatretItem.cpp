// The collection book's story cell.
#include "screens/manage/BookcaseTheatretItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "screens/main/UIMovie.h"
#include "screens/main/UIToast.h"

// Shows a story as collected or locked and picks the tap's effect from the same flag. SetData
// reads that flag from PlayerData once per fill, so the label, the lock and OnClick agree until
// the next fill.
void BookcaseTheatretItem::OnInit(const ObjectArray& /*parameters*/) {
    mIcon = GetComponentByName<AtlasImage>("Icon");
    mName = GetComponentByName<engine::Text>("Name");
    mLock = GetSceneObjectByName("UnLock");
    ClickEventTriggerListener::Get(sceneObject(), "click", false)->onClick =
        engine::Action::Bind<&BookcaseTheatretItem::OnClick>(this);
}

void BookcaseTheatretItem::SetData(int32_t theatreId) {
    // Binds the icon, label and lock if the cell is filled before its first Init.
    if (!HasInited()) Init();
    mTheatreId = theatreId;
    mCfg = ConfigManager::Instance().GetTheatreCfg(theatreId);
    if (AtlasImage* icon = mIcon.Get(); icon && mCfg) icon->spriteName("TheatreIcon$" + mCfg->Icon);
    mIsCollected = PlayerData::Instance().IsTheatreCompleted(theatreId);
    // Needs both the collected flag and a table row; otherwise the name stays hidden.
    if (engine::Text* name = mName.Get()) name->SetText(mIsCollected && mCfg ? mCfg->Name : "???");
    if (engine::SceneObject* lock = mLock.Get()) lock->SetActive(!mIsCollected);
    Show();
}

void BookcaseTheatretItem::OnClick() {
    // Uncollected stories stop here, so UIMovie only gets collected ones.
    if (!mIsCollected) {
        UIToast::ShowToast("此故事尚未收集");
        return;
    }
    UIMovie::Play(mTheatreId, engine::Action{});
}
