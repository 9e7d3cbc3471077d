// A page of the collection book: a recycling grid (on the page's own object) with one cell per id of a
// list read on the page's first show; each show sets the grid to that many cells from the top, and
// hiding recycles them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/BaseItem.h"

class BookcaseGridPage : public BaseItem {
public:
    const std::vector<int32_t>& Ids() const { return mIdList; }
    engine::LoopGridView* Grid() const { return mGrid.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShow(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

    // The ids the page lists, read once.
    virtual std::vector<int32_t> ReadIds() const = 0;
    // Fills the cell made from the grid's default template for `id`.
    virtual void FillCell(engine::SceneObject& cell, int32_t id) = 0;

private:
    engine::LoopItem* MakeCell(engine::LoopGridView& grid, int index);

    engine::Ref<engine::LoopGridView> mGrid;
    bool mIsInited = false;
    std::vector<int32_t> mIdList;
    engine::Ref<engine::LoopItem> mLastItem;
};
