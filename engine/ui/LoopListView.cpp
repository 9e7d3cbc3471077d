// Recycling list: visible range, row recycling and placement.
#include "engine/ui/LoopListView.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Rows may differ in size, so the visible range is found by walking the sizes from the first item.
// A size is known only once the callback has filled the row; until then the default size stands
// in. Redraw finds the range, recycles rows outside it, fills the missing ones, then sizes the
// content and places the rows. It runs on every LateUpdate but returns early unless the offset,
// the view length or dirty_ has changed.
ScrollRect* LoopListView::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

RectTransform* LoopListView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

float LoopListView::ViewLength() const {
    ScrollRect* s = Scroll();
    const RectTransform* view = s ? s->viewRect() : nullptr;
    if (!view) return 0.0f;
    return vertical() ? view->rect().height : view->rect().width;
}

float LoopListView::DefaultSize() const {
    for (const Ref<SceneObject>& t : itemTemplates) {
        if (const RectTransform* rt = t ? t->rectTransform() : nullptr) return vertical() ? rt->rect().height : rt->rect().width;
    }
    return 100.0f;
}

float LoopListView::SizeOf(int index) const {
    // A measured size of 0 counts as known; only negative entries and indices out of range fall
    // back to the default.
    const float s = index >= 0 && index < static_cast<int>(sizes_.size()) ? sizes_[static_cast<size_t>(index)] : -1.0f;
    return s >= 0.0f ? s : DefaultSize();
}

float LoopListView::StartOf(int index) const {
    float pos = padding;
    // With padding 5, sizes 40 and 60 and spacing 10, item 2 starts at 5 + 50 + 70 = 125. The sum
    // runs from item 0, so the cost grows with the index.
    for (int i = 0; i < index; ++i) pos += SizeOf(i) + itemSpacing;
    return pos;
}

float LoopListView::TotalLength() const {
    if (itemCount_ <= 0) return 0.0f;
    // No spacing follows the last row: if item 2 starts at 125 and is 30 long, with padding 5, the
    // total is 160.
    return StartOf(itemCount_ - 1) + SizeOf(itemCount_ - 1) + padding;
}

float LoopListView::scrollOffset() const {
    const RectTransform* c = Content();
    if (!c) return 0.0f;
    // Content moves left, to negative x, as a horizontal list scrolls on; the sign is flipped so
    // that the offset grows either way.
    return vertical() ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void LoopListView::SetScrollOffset(float offset) {
    RectTransform* c = Content();
    if (!c) return;
    offset = std::clamp(offset, 0.0f, std::max(0.0f, TotalLength() - ViewLength()));
    glm::vec2 p = c->anchoredPosition();
    if (vertical()) {
        p.y = offset;
    } else {
        p.x = -offset;
    }
    c->SetAnchoredPosition(p);
    if (ScrollRect* s = Scroll()) s->StopMovement();
}

void LoopListView::PrepareContent() {
    RectTransform* c = Content();
    if (!c) return;
    const int a = vertical() ? 1 : 0;
    const float edge = vertical() ? 1.0f : 0.0f;
    glm::vec2 lo = c->anchorMin(), hi = c->anchorMax(), pivot = c->pivot(), size = c->sizeDelta();
    // Only the scrolling axis (1 is y, 0 is x) is pinned to the start edge, top or left; the other
    // axis keeps its layout.
    lo[a] = hi[a] = pivot[a] = edge;
    size[a] = TotalLength();
    c->SetAnchorMin(lo);
    c->SetAnchorMax(hi);
    c->SetPivot(pivot);
    c->SetSizeDelta(size);
}

void LoopListView::Init(int itemCount, FillCallback fill) {
    fill_ = std::move(fill);
    SetItemCount(itemCount, true);
}

LoopItem* LoopListView::NewItem(std::string_view templateName) {
    RectTransform* c = Content();
    return pool_.Take(itemTemplates, templateName, c ? c->sceneObject() : nullptr, this);
}

void LoopListView::SetItemCount(int count, bool resetPosition) {
    itemCount_ = std::max(0, count);
    // Sizes already measured stay for the indices that remain; added items start as unknown.
    sizes_.resize(static_cast<size_t>(itemCount_), -1.0f);
    RecycleAllItems();
    PrepareContent();
    if (resetPosition) SetScrollOffset(0.0f);
    Redraw();
}

void LoopListView::RefreshAllShownItems() {
    RecycleAllItems();
    Redraw();
}

void LoopListView::RefreshItem(int index) {
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].index != index) continue;
        if (LoopItem* item = shown_[i].item.Get()) pool_.Give(*item);
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        dirty_ = true;
        Redraw();
        // Redraw may have changed shown_, so the loop must not go on with its old index.
        return;
    }
}

void LoopListView::MoveToItemIndex(int index, float offset) {
    if (index < 0 || itemCount_ == 0) return;
    index = std::min(index, itemCount_ - 1);
    PrepareContent();
    // Rows not yet measured count at the default size, so the target is an estimate while earlier
    // rows have never been shown.
    SetScrollOffset(StartOf(index) - offset);
    dirty_ = true;
    Redraw();
}

// Given back from the last index down: the pool hands out its latest spare first, so a redraw in
// index order gives every index the row object it had (nested lists and scroll positions stay put).
void LoopListView::RecycleAllItems() {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (LoopItem* item = it->item.Get()) pool_.Give(*item);
    }
    shown_.clear();
    dirty_ = true;
}

LoopItem* LoopListView::GetShownItem(int index) const {
    for (const Shown& s : shown_) {
        if (s.index == index) return s.item.Get();
    }
    return nullptr;
}

void LoopListView::Redraw() {
    if (!fill_ || !Content()) return;
    const float offset = scrollOffset();
    // A view that grew or shrank (a drop-down opening) shows a different range at the same offset.
    if (!dirty_ && offset == lastOffset_ && ViewLength() == lastView_) return;
    // Two passes at most: rows measured on their first fill can move the range.
    for (int pass = 0; pass < 2; ++pass) {
        const float view = ViewLength();
        int first = -1, last = -1;
        float pos = padding;
        for (int i = 0; i < itemCount_; ++i) {
            const float size = SizeOf(i);
            if (pos > offset + view) break;
            // Rows that only touch an edge count as visible. With rows of 50, no spacing or
            // padding, offset 100 and a view of 100, the range is 1 to 4.
            if (pos + size >= offset) {
                if (first < 0) first = i;
                last = i;
            }
            pos += size + itemSpacing;
        }
        RecycleOutside(first, last);
        const float before = TotalLength();
        FillMissing(first, last);
        // If rows came out smaller than assumed, more of them fit and the second pass fills the
        // gap; an unchanged total needs no second pass.
        if (TotalLength() == before) break;
    }
    // The content is sized after filling, since new measurements may have changed the total
    // length.
    PrepareContent();
    PlaceShown();
    dirty_ = false;
    lastOffset_ = scrollOffset();
    lastView_ = ViewLength();
}

void LoopListView::RecycleOutside(int first, int last) {
    std::erase_if(shown_, [&](const Shown& s) {
        LoopItem* item = s.item.Get();
        // A row whose object is gone is dropped as well, so that FillMissing asks for it again.
        const bool keep = item && s.index >= first && s.index <= last && first >= 0;
        if (!keep && item) pool_.Give(*item);
        return !keep;
    });
}

void LoopListView::FillMissing(int first, int last) {
    if (first < 0) return;
    const Ref<LoopListView> self(this);
    for (int i = first; i <= last && self; ++i) {
        if (GetShownItem(i)) continue;
        LoopItem* item = fill_(*this, i);
        if (!self || !item) continue;
        item->itemIndex_ = i;
        if (const RectTransform* rt = item->sceneObject()->rectTransform()) {
            // Measured after the callback, which may have resized the row to suit its contents.
            sizes_[static_cast<size_t>(i)] = vertical() ? rt->rect().height : rt->rect().width;
        }
        item->sceneObject()->SetActive(true);
        shown_.push_back({i, Ref<LoopItem>(item)});
    }
    // Rows scrolled in at the start were appended behind later ones; RecycleAllItems relies on
    // index order to give rows back from the last down.
    std::sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.index < b.index; });
}

void LoopListView::PlaceShown() {
    for (const Shown& s : shown_) {
        LoopItem* item = s.item.Get();
        RectTransform* rt = item ? item->sceneObject()->rectTransform() : nullptr;
        if (!rt) continue;
        const int a = vertical() ? 1 : 0;
        const float edge = vertical() ? 1.0f : 0.0f;
        glm::vec2 lo = rt->anchorMin(), hi = rt->anchorMax(), pivot = rt->pivot(), pos = rt->anchoredPosition();
        lo[a] = hi[a] = pivot[a] = edge;
        // Positions go down from the top edge as negative y, or right from the left edge as
        // positive x.
        pos[a] = vertical() ? -StartOf(s.index) : StartOf(s.index);
        rt->SetAnchorMin(lo);
        rt->SetAnchorMax(hi);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
    }
}

}  // namespace engine
