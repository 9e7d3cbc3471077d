// The car page of the management window: every car of the car table as a tile of a recycling grid, in
// ascending order of id, filled on each show and emptied on each hide.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/BaseItem.h"

class CarPageItem : public BaseItem {
public:
    engine::LoopGridView* Grid() const { return mGrid.Get(); }
    const std::vector<std::string>& CarIds() const { return mCarIds; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShow(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    engine::LoopItem* UpdateCarLoopGridView(engine::LoopGridView& grid, int index, int row, int column);

    engine::Ref<engine::LoopGridView> mGrid;
    std::vector<std::string> mCarIds;
};
