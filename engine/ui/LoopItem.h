// One row or cell of a recycling list or grid: which index it shows now and which template (pool)
// it came from. Rows are taken from their template's pool and given back when scrolled out of view.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class LoopItem : public Component {
public:
    int itemIndex() const { return itemIndex_; }
    // Grids only: the cell's row and column.
    int row() const { return row_; }
    int column() const { return column_; }
    const std::string& templateName() const { return templateName_; }
    // The view that made it (a LoopListView or a LoopGridView).
    Component* owner() const { return owner_.Get(); }
    // Free for the row's user (the page or record it shows).
    int userInt = 0;

private:
    friend class LoopItemPool;
    friend class LoopListView;
    friend class LoopGridView;

    int itemIndex_ = -1;
    int row_ = -1;
    int column_ = -1;
    std::string templateName_;
    Ref<Component> owner_;
};

}  // namespace engine
