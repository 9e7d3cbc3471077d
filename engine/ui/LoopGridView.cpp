// Recycling grid: the rows in view, their cells, recycling and placement.
#include "engine/ui/LoopGridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Redraw turns the scroll offset into a range of rows, gives cells outside it back to the pool,
// asks the fill callback for the missing ones and places what is shown. All cells share one size,
// so ranges and positions come from arithmetic, not from measuring. Changes of count or position
// and recycling set dirty_, which takes Redraw past its early return. Nothing is filled until Init
// has stored a callback and the scroll view has a content.
ScrollRect* LoopGridView::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* LoopGridView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

glm::vec2 LoopGridView::Cell() const {
    // Both axes must be positive: a size of (80, 0) is ignored as a whole and the template's size
    // is used.
    if (cellSize.x > 0.0f && cellSize.y > 0.0f) return cellSize;
    for (const Ref<SceneObject>& t : itemTemplates) {
        if (const RectTransform* rt = t ? t->rectTransform() : nullptr) return rt->rect().size();
    }
    return {100.0f, 100.0f};
}

glm::vec2 LoopGridView::ViewSize() const {
    ScrollRect* s = Scroll();
    const RectTransform* view = s ? s->viewRect() : nullptr;
    return view ? view->rect().size() : glm::vec2(0.0f);
}

int LoopGridView::columns() const {
    if (columnCount > 0) return columnCount;
    const float step = Cell().x + spacing.x;
    // The last column has no spacing after it, so one spacing is added back. With a view of 330,
    // padding 10, cells of 100 and spacing 10, (330 - 10 + 10) / 110 gives 3 columns.
    const float room = ViewSize().x - padding.x + spacing.x;
    // At least one column, even in a view narrower than a cell, because other methods divide by
    // this result.
    return std::max(1, step > 0.0f ? static_cast<int>(std::floor(room / step)) : 1);
}

// Rounds up so that a partly filled last row counts: 10 items in 3 columns give 12 / 3 = 4 rows,
// and 0 items give 2 / 3 = 0.
int LoopGridView::RowCount() const { return (itemCount_ + columns() - 1) / columns(); }

float LoopGridView::TotalHeight() const {
    const int rows = RowCount();
    return rows == 0 ? 0.0f : 2.0f * padding.y + rows * Cell().y + (rows - 1) * spacing.y;
}

float LoopGridView::scrollOffset() const {
    const RectTransform* c = Content();
    return c ? c->anchoredPosition().y : 0.0f;
}

void LoopGridView::SetScrollOffset(float offset) {
    RectTransform* c = Content();
    if (!c) return;
    // The inner max keeps the upper bound from going below 0 when the content is shorter than the
    // view; the offset is then 0.
    offset = std::clamp(offset, 0.0f, std::max(0.0f, TotalHeight() - ViewSize().y));
    c->SetAnchoredPosition({c->anchoredPosition().x, offset});
    if (ScrollRect* s = Scroll()) s->StopMovement();
}

void LoopGridView::PrepareContent() {
    RectTransform* c = Content();
    if (!c) return;
    // With anchors and pivot on the top edge, anchoredPosition.y is 0 at the start and grows as
    // the content moves up, which is how scrollOffset reads it. The horizontal layout is left
    // alone.
    c->SetAnchorMin({c->anchorMin().x, 1.0f});
    c->SetAnchorMax({c->anchorMax().x, 1.0f});
    c->SetPivot({c->pivot().x, 1.0f});
    c->SetSizeDelta({c->sizeDelta().x, TotalHeight()});
}

void LoopGridView::Init(int itemCount, FillCallback fill) {
    fill_ = std::move(fill);
    SetItemCount(itemCount, true);
}

LoopItem* LoopGridView::NewItem(std::string_view templateName) {
    RectTransform* c = Content();
    return pool_.Take(itemTemplates, templateName, c ? c->sceneObject() : nullptr, this);
}

void LoopGridView::SetItemCount(int count, bool resetPosition) {
    itemCount_ = std::max(0, count);
    RecycleAllItems();
    PrepareContent();
    if (resetPosition) SetScrollOffset(0.0f);
    Redraw();
}

void LoopGridView::RefreshAllShownItems() {
    RecycleAllItems();
    Redraw();
}

void LoopGridView::MoveToItemIndex(int index, glm::vec2 offset) {
    if (index < 0 || itemCount_ == 0) return;
    index = std::min(index, itemCount_ - 1);
    PrepareContent();
    const int row = index / columns();
    // Index 7 in 3 columns is row 2; with padding 5, cell height 50 and spacing 10 it starts at 5
    // + 2 * 60 = 125. An offset.y of 20 scrolls to 105. offset.x is not used.
    SetScrollOffset(padding.y + row * (Cell().y + spacing.y) - offset.y);
    dirty_ = true;
    Redraw();
}

// Given back from the last index down: the pool hands out its latest spare first, so a redraw in
// index order gives every index the row object it had (nested lists and scroll positions stay put).
void LoopGridView::RecycleAllItems() {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (LoopItem* item = it->item.Get()) pool_.Give(*item);
    }
    shown_.clear();
    dirty_ = true;
}

LoopItem* LoopGridView::GetShownItem(int index) const {
    for (const Shown& s : shown_) {
        if (s.index == index) return s.item.Get();
    }
    return nullptr;
}

void LoopGridView::Redraw() {
    if (!fill_ || !Content()) return;
    const float offset = scrollOffset();
    // A view that changed size shows a different range at the same offset.
    if (!dirty_ && offset == lastOffset_ && ViewSize() == lastView_) return;
    const glm::vec2 cell = Cell();
    const float rowStep = cell.y + spacing.y;
    const int cols = columns();
    // With padding 5 and a row step of 60, offset 130 gives floor(125 / 60) = row 2. The max
    // covers offsets inside the padding or above the start.
    const int firstRow = std::max(0, static_cast<int>(std::floor((offset - padding.y) / rowStep)));
    const int lastRow = std::min(RowCount() - 1, static_cast<int>(std::floor((offset + ViewSize().y - padding.y) / rowStep)));
    const int first = firstRow * cols;
    // The last row may be short: 10 items in 3 columns end at 9, not 11. With no items this is -1,
    // so every shown cell is given back and nothing is filled.
    const int last = std::min(itemCount_ - 1, (lastRow + 1) * cols - 1);
    std::erase_if(shown_, [&](const Shown& s) {
        LoopItem* item = s.item.Get();
        const bool keep = item && s.index >= first && s.index <= last;
        if (!keep && item) pool_.Give(*item);
        return !keep;
    });
    // The callback is user code that may destroy this view; self then turns null, and no member
    // may be touched after that.
    const Ref<LoopGridView> self(this);
    for (int i = first; i <= last && self; ++i) {
        if (GetShownItem(i)) continue;
        LoopItem* item = fill_(*this, i, i / cols, i % cols);
        if (!self || !item) continue;
        item->itemIndex_ = i;
        item->row_ = i / cols;
        item->column_ = i % cols;
        item->sceneObject()->SetActive(true);
        shown_.push_back({i, Ref<LoopItem>(item)});
    }
    if (!self) return;
    for (const Shown& s : shown_) {
        RectTransform* rt = s.item ? s.item->sceneObject()->rectTransform() : nullptr;
        if (!rt) continue;
        rt->SetAnchorMin({0.0f, 1.0f});
        rt->SetAnchorMax({0.0f, 1.0f});
        rt->SetPivot({0.0f, 1.0f});
        // Offsets run right and down from the content's top-left corner, hence the negative y.
        rt->SetAnchoredPosition({padding.x + (s.index % cols) * (cell.x + spacing.x), -(padding.y + (s.index / cols) * rowStep)});
    }
    dirty_ = false;
    lastOffset_ = offset;
    lastView_ = ViewSize();
}

}  // namespace engine
