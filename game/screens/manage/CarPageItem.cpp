// The car page: the id list is the car table's keys in integer order, built once.
#include "screens/manage/CarPageItem.h"

#include <algorithm>
#include <charconv>

#include "data/config/ConfigManager.h"
#include "screens/manage/CarUIItem.h"

namespace {
// Builds the sorted id list in OnInit and feeds it to a recycling grid, whose callback turns an
// index into a filled tile. IdValue reads the leading number of a text id, so "9" sorts before
// "10", where plain text order would put "10" first. An id without a leading number counts as 0.
int64_t IdValue(const std::string& id) {
    int64_t v = 0;
    std::from_chars(id.data(), id.data() + id.size(), v);
    return v;
}
}  // namespace

void CarPageItem::OnInit(const ObjectArray& /*parameters*/) {
    mGrid = engine::Ref<engine::LoopGridView>(sceneObject()->GetComponent<engine::LoopGridView>());
    mCarIds.clear();
    for (const auto& [id, cfg] : ConfigManager::Instance().CarCfgMap()) mCarIds.push_back(id);
    // Ids with the same numeric value keep the order in which the table gave them.
    std::stable_sort(mCarIds.begin(), mCarIds.end(),
                     [](const std::string& a, const std::string& b) { return IdValue(a) < IdValue(b); });
    // The grid starts with no items; OnShow sets the real count.
    if (engine::LoopGridView* grid = mGrid.Get())
        grid->Init(0, [this](engine::LoopGridView& g, int index, int row, int column) {
            return UpdateCarLoopGridView(g, index, row, column);
        });
}

void CarPageItem::OnShow(const ObjectArray& parameters) {
    BaseItem::OnShow(parameters);
    if (engine::LoopGridView* grid = mGrid.Get()) grid->SetItemCount(static_cast<int>(mCarIds.size()));
}

void CarPageItem::OnHide(const ObjectArray& parameters) {
    BaseItem::OnHide(parameters);
    if (engine::LoopGridView* grid = mGrid.Get()) grid->RecycleAllItems();
}

engine::LoopItem* CarPageItem::UpdateCarLoopGridView(engine::LoopGridView& grid, int index, int /*row*/,
                                                    int /*column*/) {
    // The index is checked before an item is taken, so an index outside the list uses up no tile.
    if (index < 0 || index >= static_cast<int>(mCarIds.size())) return nullptr;
    engine::LoopItem* item = grid.NewItem();
    if (!item) return nullptr;
    CarUIItem* tile = item->sceneObject()->GetComponent<CarUIItem>();
    if (tile) {
        // Init runs before SetData because it binds the images and texts that SetData fills.
        tile->Init();
        tile->SetData(mCarIds[static_cast<size_t>(index)]);
    }
    item->sceneObject()->SetActive(true);
    return item;
}
