// The prize wheel's slot: its highlight, its won state and its prize.
#include "screens/exam/TurntableItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PropNode.h"
#include "engine/text/Format.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "simulation/world/GameCtrl.h"

namespace {
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// White with zero alpha: the highlight is hidden by transparency while its object stays active,
// and IsSelected reads that alpha back.
const engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void TurntableItem::OnInit(const ObjectArray& /*parameters*/) {
    mSelect = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Select"));
    mIcon = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Icon"));
    mCount = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Count"));
    mGotIt = engine::Ref<engine::SceneObject>(GetSceneObjectByName("GotIt"));
    SetSelectState(false);
    SetGotIt(false);
    ClickEventTriggerListener::Get(sceneObject(), "click", false)->onClick =
        engine::Action::Bind<&TurntableItem::OnClickSelf>(this);
}

void TurntableItem::SetSelectState(bool select) {
    if (AtlasImage* image = mSelect.Get()) image->SetColor(select ? kWhite : kClear);
}

bool TurntableItem::IsSelected() const {
    const AtlasImage* image = mSelect.Get();
    return image != nullptr && image->color().a > 0.0f;
}

// Clears the highlight whether `got` is true or false, so a caller that wants the slot lit must
// call SetSelectState afterwards. Black tints the icon into the silhouette and white restores its
// own colours.
void TurntableItem::SetGotIt(bool got) {
    mIsGotIt = got;
    if (engine::SceneObject* mark = mGotIt.Get()) mark->SetActive(got);
    SetSelectState(false);
    if (AtlasImage* icon = mIcon.Get()) icon->SetColor(got ? kBlack : kWhite);
}

// Bounds {12, 3} shows prop 12 with the text "3", and missing entries count as 0. The won state is
// left as it was; SetGotIt is what changes it. An unknown prop keeps the previous sprite.
void TurntableItem::SetData(const TurntableCfg& row) {
    Init();
    mCfg = row;
    const int32_t propId = row.Bounds.size() > 0 ? row.Bounds[0] : 0;
    const int32_t count = row.Bounds.size() > 1 ? row.Bounds[1] : 0;
    if (AtlasImage* icon = mIcon.Get()) {
        if (const PropCfg* prop = ConfigManager::Instance().GetPropCfg(propId))
            icon->spriteName(engine::Format("{0}${1}", prop->AtlasRes, prop->IconRes));
        icon->SetNativeSize();
    }
    if (engine::Text* text = mCount.Get()) text->SetText(std::to_string(count));
    Show();
}

void TurntableItem::OnClickSelf() {
    // Stricter than SetData: a tap needs both the prop id and the count, and does nothing after
    // Clear.
    if (!mCfg || mCfg->Bounds.size() < 2) return;
    const PropNode node{EAssetsType::PROP, mCfg->Bounds[0], mCfg->Bounds[1], 0, ""};
    GameCtrl::Instance().ShowPropInfo(&node);
}
