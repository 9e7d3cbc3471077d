// The prop info pop-up; a show without a prop, or with an id the prop table lacks, hides it again.
#include "screens/manage/UIPropInfo.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"

namespace {
// Two no-break spaces (U+00A0) between the coloured caption and its text.
constexpr const char* kEffectFormat = "<color=#B65C3CFF>道具作用</color>\u00A0\u00A0{0}";
constexpr const char* kGetWayFormat = "<color=#B65C3CFF>获取方式</color>\u00A0\u00A0{0}";
constexpr const char* kOwnFormat = "当前拥有：{0}";

// An empty reference is skipped, so a label that was not found leaves the rest of the fill
// working.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

void UIPropInfo::OnInit(const ObjectArray& parameters) {
    BaseUI::OnInit(parameters);
    auto text = [this](const char* path) { return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path)); };
    mIcon = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/IconBG/Icon"));
    mName = text("BG/Name");
    mDesc = text("BG/Desc");
    mEffect = text("BG/Effect/Value");
    mGetWay = text("BG/GetWay/Value");
    mOwn = text("BG/OwnLabel");
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIPropInfo::OnClickBlackMask>(this));
}

void UIPropInfo::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // The base runs first, so the pop-up has already been shown when a failed fill hides it again.
    if (!Fill(parameters)) Hide();
}

// Both checks come before the first write, so a false return leaves the labels as the last
// successful fill set them. Fill runs from OnShown, so the owned count is the one read at that
// show.
bool UIPropInfo::Fill(const ObjectArray& parameters) {
    if (parameters.empty()) return false;
    const int32_t id = ParamAt<int32_t>(parameters, 0, 0);
    const PropCfg* prop = ConfigManager::Instance().GetPropCfg(id);
    if (!prop) return false;
    if (AtlasImage* icon = mIcon.Get()) {
        // Atlas and icon are joined into one sprite name: "ui" and "gem" give "ui$gem". The native
        // size is set afterwards because it follows the newly chosen sprite.
        icon->spriteName(engine::Format("{0}${1}", prop->AtlasRes, prop->IconRes));
        icon->SetNativeSize();
    }
    SetText(mName, prop->Name);
    SetText(mDesc, prop->Desc);
    SetText(mEffect, engine::Format(kEffectFormat, prop->EffectDesc));
    SetText(mGetWay, engine::Format(kGetWayFormat, prop->GetWayDesc));
    SetText(mOwn, engine::Format(kOwnFormat, PlayerData::Instance().GetPropCount(id)));
    return true;
}

void UIPropInfo::OnClickBlackMask() { Hide(); }
