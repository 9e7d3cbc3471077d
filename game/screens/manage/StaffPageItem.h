// The staff page of the management window: a recycling grid with one tile per staff type of the
// staff table, filled when the page shows and recycled when it hides.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/BaseItem.h"
#include "screens/manage/StaffUIItem.h"

class StaffPageItem : public BaseItem {
public:
    // The tile template the grid copies (it replaces whatever tile the host carries).
    static constexpr const char* kTileTemplate = "ViewItem/StaffUIItem";

    engine::LoopGridView* Grid() const { return mGrid.Get(); }
    engine::LoopItem* UpdateStaffLoopGridView(engine::LoopGridView& grid, int index, int row, int column);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShow(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void EnsureTileTemplate(engine::LoopGridView& grid);

    engine::Ref<engine::LoopGridView> mGrid;
    engine::Ref<engine::LoopItem> mLastItem;
    engine::Ref<StaffUIItem> mLastTile;
};
