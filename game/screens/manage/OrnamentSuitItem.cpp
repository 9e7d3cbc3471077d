// A suit row: the selection it makes is the player data's map of the level's owners not using it.
#include "screens/manage/OrnamentSuitItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "screens/main/UIToast.h"
#include "screens/manage/OrnamentPageItem.h"
#include "screens/manage/UIDriveManager.h"

void OrnamentSuitItem::OnInit(const ObjectArray& /*parameters*/) {
    mText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Text"));
    ClickEventTriggerListener::Get(sceneObject(), "click", false)->onClick =
        engine::Action::Bind<&OrnamentSuitItem::OnClickSelf>(this);
}

OrnamentPageItem* OrnamentSuitItem::Page() const {
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    return window ? dynamic_cast<OrnamentPageItem*>(window->Page(UIDriveManager::UIDMPageType::ORNAMENT)) : nullptr;
}

void OrnamentSuitItem::SetData(const std::string& name, int32_t index) {
    mLevel = index + 1;
    mOwnCount = PlayerData::Instance().GetAllReachOrnamentLevel(mLevel);
    const auto typeCount = static_cast<int32_t>(ConfigManager::Instance().GetOrnamentTypeList().size());
    if (engine::Text* text = mText.Get()) text->SetText(name + engine::Format("    ({0}/{1})", mOwnCount, typeCount));
}

void OrnamentSuitItem::OnClickSelf() {
    if (mOwnCount == 0) {
        UIToast::ShowToast("未拥有相关物件");
        return;
    }
    OrnamentPageItem* page = Page();
    if (!page) return;
    // A level still on its way is owned but cannot be used yet (its pop-up shows no use button either):
    // the suit leaves it out of the selection.
    OrnamentPageItem::Selection picks;
    for (const auto& [type, id] : PlayerData::Instance().GetOwnOrnamentByLevel(mLevel))
        if (!PlayerData::Instance().IsInDeliveryOrnament(type, mLevel)) picks.insert_or_assign(type, id);
    page->SetSelection(picks);
    page->OnClickBatchUseBtn();
    page->RefreshShownRows();
    PEventSystem::Instance().BroadcastEvent(PEvent::SelectSuitOrnament, this, {mLevel});
}
