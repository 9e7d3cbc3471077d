// The reward cell: its sprite by asset kind, its count text and colour, and its tap.
#include "screens/manage/PropItem.h"

#include <glm/glm.hpp>

#include "data/config/ConfigManager.h"
#include "engine/core/Color.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Factor applied to ornament sprites after they take their native size; other sprites are drawn at
// 1.
constexpr float kOrnamentScale = 0.6f;

// Joins atlas and icon with "$", the form the sprite names in SpriteOf share: AtlasRes "A" and
// IconRes "b" give "A$b".
std::string PropSprite(const PropCfg& cfg) { return cfg.AtlasRes + "$" + cfg.IconRes; }
}  // namespace

void PropItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    mImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Image"));
    mText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Text"));
    mListItemShowInfo = false;
    if (auto* listener = ClickEventTriggerListener::Get(sceneObject(), "click", false))
        listener->onClick = engine::Action::Bind<&PropItem::OnClickSelf>(this);
}

void PropItem::OnDestroy() {
    mNode.reset();
    mClickAction = {};
    BaseItem::OnDestroy();
}

// Each kind looks up its own table and breaks out when the row is missing, so a missing row and a
// kind without a case both end at the empty name below.
std::string PropItem::SpriteOf(const PropNode& node) {
    ConfigManager& configs = ConfigManager::Instance();
    switch (node.AssetsType) {
        case EAssetsType::PROP:
            if (const PropCfg* cfg = configs.GetPropCfg(node.ID)) return PropSprite(*cfg);
            break;
        case EAssetsType::STAFF:
            // For staff the node's ID is the staff type, and the portrait is taken from the level
            // 1 row.
            if (const StaffCfg* cfg = configs.GetStaffCfgByTypeAndLevel(node.ID, 1))
                return "StaffHeadIcon$" + cfg->BigHeadIcon;
            break;
        case EAssetsType::CAR:
            if (const CarCfg* cfg = configs.GetCarCfg(node.ID)) return "CarIcon$" + cfg->Icon;
            break;
        case EAssetsType::ORNAMENT:
            // Ornaments are keyed by OrnamentId, not ID. Level 3 with icon "x" gives
            // "Ornament3$x", and the "Ornament" in that name is what makes SetData shrink the
            // sprite.
            if (const OrnamentCfg* cfg = configs.GetOrnamentCfg(node.OrnamentId))
                return "Ornament" + std::to_string(cfg->Level) + "$" + cfg->Icon;
            break;
    }
    return {};
}

void PropItem::SetData(const PropNode& node, bool isShowPropInfo, engine::Action action) {
    // The cell keeps its own copy, because OnClickSelf later hands out a pointer to it.
    mNode = node;
    mIsShowPropInfo = isShowPropInfo;
    mClickAction = std::move(action);
    SetData(SpriteOf(node), node.Count, node.TargetCount);
}

void PropItem::SetData(int32_t propId, int64_t count) {
    const PropCfg* cfg = ConfigManager::Instance().GetPropCfg(propId);
    if (cfg == nullptr) {
        Hide();
        return;
    }
    SetData(PropSprite(*cfg), count, 0);
    Show();
}

void PropItem::SetData(const std::string& sprite, int64_t count, int64_t targetCount) {
    if (AtlasImage* image = mImage.Get()) {
        image->spriteName(sprite);
        // The size comes from the sprite, so it must be set after the sprite name.
        image->SetNativeSize();
        const bool ornament = sprite.find("Ornament") != std::string::npos;
        // The scale is written for both cases, so a reused cell that showed an ornament goes back
        // to full size for a prop.
        image->transform().SetLocalScale(glm::vec3(ornament ? kOrnamentScale : 1.0f));
    }
    engine::Text* text = mText.Get();
    if (text == nullptr) return;
    text->SetText(targetCount != 0 ? std::to_string(count) + "/" + std::to_string(targetCount)
                                   : std::to_string(count));
    // Count 3 with target 5 shows "3/5" in red, 5 with 5 shows "5/5" in white, and 3 with target 0
    // shows "3" in white.
    const bool isShort = targetCount > 0 && count < targetCount;
    text->SetColor(isShort ? GameUtils::ConverHexToColor(SHORT_COLOR) : engine::Color::White());
    // A plain count of 0 hides the text, while "0/5" stays visible because the target matters.
    text->sceneObject()->SetActive(targetCount > 0 || count > 0);
}

void PropItem::SetListItemData(const std::string& sprite, int64_t count, EAssetsType type,
                               const std::string& propId, int64_t targetCount, bool listItemShowInfo) {
    mListType = type;
    mListId = propId;
    mListItemShowInfo = listItemShowInfo;
    // Cleared so that a tap does not open the info of a node kept from an earlier SetData; the
    // node branch in OnClickSelf comes first.
    mIsShowPropInfo = false;
    SetData(sprite, count, targetCount);
}

void PropItem::OnClickSelf() {
    if (mClickAction) {
        // The action is moved out and the member emptied before the call. A second tap finds
        // nothing to run, and an action that gives this cell a new one does not have it wiped
        // afterwards.
        engine::Action action = std::move(mClickAction);
        mClickAction = {};
        action.InvokeIfAlive();
    }
    if (mIsShowPropInfo && mNode) {
        GameCtrl::Instance().ShowPropInfo(&*mNode);
    } else if (mListItemShowInfo) {
        GameCtrl::Instance().ShowPropInfo(mListType, mListId);
    }
}
