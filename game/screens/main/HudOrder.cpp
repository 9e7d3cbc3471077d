// Sibling moves take the panel out first, so a panel drawn before the HUD lands on the HUD's old index.
#include "screens/main/HudOrder.h"

#include "framework/ui/UIManager.h"

void HudOrder::PlaceRightAfterHud(BaseUI& panel) {
    BaseUI* hud = UIManager::Instance().TryGetView(kHudName);
    if (hud == nullptr || hud == &panel) return;
    engine::SceneObject* self = panel.sceneObject();
    engine::SceneObject* hudObj = hud->sceneObject();
    if (self->parent() != hudObj->parent()) return;
    const int hudIndex = hudObj->GetSiblingIndex();
    const int selfIndex = self->GetSiblingIndex();
    self->SetSiblingIndex(selfIndex < hudIndex ? hudIndex : hudIndex + 1);
}
