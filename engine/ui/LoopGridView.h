// A recycling grid: cells of one size in rows of columnCount (0: as many as fit the view's width),
// filled top to bottom, left to right; only the rows in view have cells. The fill callback gets the
// index with its row and column and answers a cell (NewItem, filled by the caller) or null for none.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/LoopItem.h"
#include "engine/ui/LoopItemPool.h"

namespace engine {

class RectTransform;
class ScrollRect;

class LoopGridView : public Component {
public:
    using FillCallback = std::function<LoopItem*(LoopGridView& grid, int index, int row, int column)>;

    Ref<ScrollRect> scrollRect;                  // null: the one on this object
    std::vector<Ref<SceneObject>> itemTemplates;  // the first is the default
    glm::vec2 cellSize{0.0f};                    // (0, 0): the default template's size
    glm::vec2 spacing{0.0f};
    glm::vec2 padding{0.0f};                     // left and top
    int columnCount = 0;

    void Init(int itemCount, FillCallback fill);
    LoopItem* NewItem(std::string_view templateName = {});
    void SetItemCount(int count, bool resetPosition = true);
    void RefreshAllShownItems();
    // Scrolls so that the item's row starts `offset.y` below the view's top (clamped); negative
    // indices change nothing, indices past the end go to the last item.
    void MoveToItemIndex(int index, glm::vec2 offset = glm::vec2(0.0f));
    void RecycleAllItems();

    int itemCount() const { return itemCount_; }
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    LoopItem* GetShownItem(int index) const;
    int columns() const;
    float scrollOffset() const;

    ENGINE_FIELDS_INSIDE(LoopGridView, scrollRect, itemTemplates, cellSize, spacing, padding, columnCount)

protected:
    void LateUpdate() override { Redraw(); }

private:
    struct Shown {
        int index;
        Ref<LoopItem> item;
    };
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    glm::vec2 Cell() const;
    glm::vec2 ViewSize() const;
    int RowCount() const;
    float TotalHeight() const;
    void SetScrollOffset(float offset);
    void PrepareContent();
    void Redraw();

    FillCallback fill_;
    int itemCount_ = 0;
    std::vector<Shown> shown_;
    LoopItemPool pool_;
    float lastOffset_ = -1.0f;
    glm::vec2 lastView_{-1.0f};
    bool dirty_ = true;
};

}  // namespace engine
