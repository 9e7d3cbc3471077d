// The collection book's grid page.
#include "screens/manage/BookcaseGridPage.h"

// Drives a recycling grid from a list of ids that the derived page supplies. OnInit starts the
// grid empty with MakeCell as its cell callback; OnShow reads the ids once and sets the count, and
// MakeCell hands each cell to FillCell.
void BookcaseGridPage::OnInit(const ObjectArray& /*parameters*/) {
    mGrid = engine::Ref<engine::LoopGridView>(sceneObject()->GetComponent<engine::LoopGridView>());
    if (engine::LoopGridView* grid = mGrid.Get())
        grid->Init(0, [this](engine::LoopGridView& g, int index, int, int) { return MakeCell(g, index); });
}

void BookcaseGridPage::OnShow(const ObjectArray& parameters) {
    BaseItem::OnShow(parameters);
    // The flag, not an empty list, marks the read as done, so a page with no ids doesn't read
    // again on later shows.
    if (!mIsInited) {
        mIsInited = true;
        mIdList = ReadIds();
    }
    if (engine::LoopGridView* grid = mGrid.Get()) {
        grid->SetItemCount(static_cast<int>(mIdList.size()));
        grid->MoveToItemIndex(0);
    }
}

void BookcaseGridPage::OnHide(const ObjectArray& parameters) {
    BaseItem::OnHide(parameters);
    if (engine::LoopGridView* grid = mGrid.Get()) grid->RecycleAllItems();
}

engine::LoopItem* BookcaseGridPage::MakeCell(engine::LoopGridView& grid, int index) {
    // Null tells the grid that there is no cell for this index.
    if (index < 0 || index >= static_cast<int>(mIdList.size())) return nullptr;
    engine::LoopItem* cell = grid.NewItem();
    if (cell == nullptr) return nullptr;
    mLastItem = engine::Ref<engine::LoopItem>(cell);
    FillCell(*cell->sceneObject(), mIdList[static_cast<size_t>(index)]);
    return cell;
}
