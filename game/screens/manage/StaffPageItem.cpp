// The staff page counts its tiles by the staff table's types, the same list the fill reads, so that no
// tile is missing or asked for a type that is not there.
#include "screens/manage/StaffPageItem.h"

#include "data/config/ConfigManager.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scene/ResourceManager.h"
#include "screens/manage/UIDriveManager.h"

namespace {
// The window's staff tab gets this page class once, at program start, so that whoever plugs in another
// class later (a test's probe page) is not overridden by the start of a run.
const bool kPagePlugged = [] {
    UIDriveManager::RegisterPageClass<StaffPageItem>(UIDriveManager::UIDMPageType::STAFF);
    return true;
}();
}  // namespace

void StaffPageItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    mGrid = engine::Ref<engine::LoopGridView>(sceneObject()->GetComponent<engine::LoopGridView>());
    engine::LoopGridView* grid = mGrid.Get();
    if (grid == nullptr) return;
    EnsureTileTemplate(*grid);
    const engine::Ref<StaffPageItem> self(this);
    grid->Init(0, [self](engine::LoopGridView& g, int index, int row, int column) -> engine::LoopItem* {
        StaffPageItem* page = self.Get();
        return page ? page->UpdateStaffLoopGridView(g, index, row, column) : nullptr;
    });
}

// The shared tile template becomes the grid's default, inactive under the content; a host whose
// template cannot be loaded keeps the tile it carries.
void StaffPageItem::EnsureTileTemplate(engine::LoopGridView& grid) {
    engine::ScrollRect* scroll = grid.scrollRect ? grid.scrollRect.Get() : sceneObject()->GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    const auto tmpl = ResourceManager::Instance().LoadAsset<engine::Template>(kTileTemplate);
    if (content == nullptr || !tmpl) return;
    engine::SceneObject* tile = engine::Instantiate(*tmpl, content->sceneObject());
    if (tile == nullptr) return;
    tile->SetActive(false);
    grid.itemTemplates.assign(1, engine::Ref<engine::SceneObject>(tile));
}

void StaffPageItem::OnShow(const ObjectArray& parameters) {
    BaseItem::OnShow(parameters);
    if (engine::LoopGridView* grid = mGrid.Get())
        grid->SetItemCount(static_cast<int>(ConfigManager::Instance().StaffTypeMap().size()));
}

void StaffPageItem::OnHide(const ObjectArray& parameters) {
    BaseItem::OnHide(parameters);
    if (engine::LoopGridView* grid = mGrid.Get()) grid->RecycleAllItems();
}

engine::LoopItem* StaffPageItem::UpdateStaffLoopGridView(engine::LoopGridView& grid, int index, int /*row*/,
                                                         int /*column*/) {
    const std::vector<int32_t>& types = ConfigManager::Instance().StaffTypeMap();
    if (index < 0 || static_cast<size_t>(index) >= types.size()) return nullptr;
    engine::LoopItem* item = grid.NewItem();
    if (item == nullptr) return nullptr;
    StaffUIItem* tile = item->sceneObject()->GetComponent<StaffUIItem>();
    if (tile == nullptr) tile = item->sceneObject()->AddComponent<StaffUIItem>();
    tile->Init();
    tile->SetData(types[static_cast<size_t>(index)]);
    item->sceneObject()->SetActive(true);
    mLastItem = engine::Ref<engine::LoopItem>(item);
    mLastTile = engine::Ref<StaffUIItem>(tile);
    return item;
}
