// Batch use: the tiles are copies of the hidden template under the tile parent, laid out in rows of
// kColumns centred on the parent, and destroyed when the panel hides.
#include "screens/manage/UIBatchUse.h"

#include <algorithm>
#include <any>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"

namespace {
// Shows a tile for each rewarded ornament id that the config table knows, and puts the whole id
// list in use on one click. OnInit finds the template and tile parent, OnShown takes the ids from
// the first parameter and adds the tiles, and OnHide destroys them. The id list outlives the
// tiles, so the use button can hide the panel first and then hand the ids to the player data.
constexpr const char* kClickSound = "click";
constexpr float kTileGap = 20.0f;
}  // namespace

void UIBatchUse::OnInit(const ObjectArray& /*parameters*/) {
    mItem = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Item"));
    mItemParent = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/ItemParent"));
    if (engine::SceneObject* use = GetSceneObjectByName("BG/UseBtn"))
        ClickEventTriggerListener::Get(use, kClickSound, false)->onClick = engine::Action::Bind<&UIBatchUse::OnClickUse>(this);
    if (engine::SceneObject* close = GetSceneObjectByName("BG/BtnClose"))
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIBatchUse::OnClickClose>(this);
    AddBlackMask(false, kMaskAlpha);
}

void UIBatchUse::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    if (!parameters.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so the
        // first parameter must hold exactly a vector of std::string to be taken.
        if (const auto* ids = std::any_cast<std::vector<std::string>>(&parameters[0])) mIds = *ids;
    }
    for (const std::string& id : mIds) AddTile(id);
}

void UIBatchUse::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    DestroyCopies();
}

void UIBatchUse::AddTile(const std::string& id) {
    engine::SceneObject* tmpl = mItem.Get();
    engine::SceneObject* parent = mItemParent.Get();
    // An id the table does not hold cannot be drawn: it gets no tile (it is still used).
    const OrnamentCfg* cfg = ConfigManager::Instance().GetOrnamentCfg(id);
    if (tmpl == nullptr || parent == nullptr || cfg == nullptr) return;
    engine::SceneObject* tile = engine::Instantiate(tmpl, parent);
    if (tile == nullptr) return;
    // The template is hidden, so its copy has to be switched on here.
    tile->SetActive(true);
    if (auto* icon = GetComponentByName<AtlasImage>("ItemIcon", &tile->transform())) {
        icon->spriteName("Ornament" + std::to_string(cfg->Level) + "$" + cfg->Icon);
        icon->SetNativeSize();
    }
    if (auto* name = GetComponentByName<engine::Text>("ItemName", &tile->transform())) name->SetText(cfg->OrnamentName);
    // The count of copies made so far is the new tile's index, so placing comes before the
    // emplace_back; a skipped id leaves no gap.
    PlaceTile(*tile, mCopies.size());
    mCopies.emplace_back(tile);
}

// Rows of kColumns from the top of the parent, each row centred.
void UIBatchUse::PlaceTile(engine::SceneObject& tile, size_t index) const {
    engine::RectTransform* rt = tile.rectTransform();
    const engine::SceneObject* parent = mItemParent.Get();
    if (rt == nullptr || parent == nullptr || parent->rectTransform() == nullptr) return;
    const glm::vec2 cell = rt->sizeDelta() + glm::vec2(kTileGap);
    const size_t count = std::max<size_t>(mIds.size(), 1);
    const size_t row = index / kColumns;
    // With 5 ids, row 0 holds min(3, 5) = 3 tiles and row 1 holds min(3, 5 - 3) = 2. The
    // subtraction is unsigned, so index must stay below the id count.
    const size_t inRow = std::min<size_t>(kColumns, count - row * kColumns);
    // Columns are offsets from the row's centre: -1, 0, 1 for three tiles, -0.5 and 0.5 for two.
    const float column = static_cast<float>(index % kColumns) - (static_cast<float>(inRow) - 1.0f) * 0.5f;
    // A parent 400 high with cells of 120 gives 200 - 60 = 140 for row 0 and 140 - 120 = 20 for
    // row 1.
    const float top = parent->rectTransform()->rect().height * 0.5f - cell.y * 0.5f;
    rt->SetAnchoredPosition({column * cell.x, top - static_cast<float>(row) * cell.y});
}

void UIBatchUse::DestroyCopies() {
    for (const auto& copy : mCopies)
        if (engine::SceneObject* obj = copy.Get()) engine::Object::Destroy(obj);
    mCopies.clear();
}

void UIBatchUse::OnClickUse() {
    Hide();
    if (BaseUI* notice = UIManager::Instance().TryGetView("UINoticeUnlock")) notice->Hide();
    if (!mIds.empty()) PlayerData::Instance().BatchUseOrnament(mIds);
}

void UIBatchUse::OnClickClose() { Hide(); }
