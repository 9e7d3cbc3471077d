// A recycling list: rows exist only for the items in view. The fill callback makes the row of an index
// (NewItem from a template's pool, filled by the caller) or answers null for none; rows scrolled out of
// view go back to their pool. Rows are laid out top to bottom (or left to right) at their own sizes, with
// spacing, inside the scroll view's content, which the list sizes. Needs a ScrollRect on its object
// (or set in scrollRect) whose content holds the rows.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/LoopItem.h"
#include "engine/ui/LoopItemPool.h"

namespace engine {

class RectTransform;
class ScrollRect;

class LoopListView : public Component {
public:
    enum class Arrangement { TopToBottom = 0, LeftToRight = 1 };
    using FillCallback = std::function<LoopItem*(LoopListView& list, int index)>;

    Ref<ScrollRect> scrollRect;                 // null: the one on this object
    std::vector<Ref<SceneObject>> itemTemplates; // the first is the default
    Arrangement arrangement = Arrangement::TopToBottom;
    float itemSpacing = 0.0f;
    float padding = 0.0f;                       // before the first and after the last row

    void Init(int itemCount, FillCallback fill);
    // A row from the template of that name ("": the default one), inactive; the list shows it after fill.
    LoopItem* NewItem(std::string_view templateName = {});
    // Changes the number of items and redraws the rows in view; resetPosition scrolls back to the start.
    void SetItemCount(int count, bool resetPosition = true);
    // Fills every shown row again (rows go back to their pools and are taken anew).
    void RefreshAllShownItems();
    void RefreshItem(int index);
    // Scrolls so that the item's start is `offset` past the view's start (clamped to the content). A
    // negative index changes nothing; an index past the end goes to the last item.
    void MoveToItemIndex(int index, float offset = 0.0f);
    // Gives every row back (the count stays; nothing is shown until the next redraw).
    void RecycleAllItems();

    int itemCount() const { return itemCount_; }
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    // The shown row of that index, or null when it is not in view.
    LoopItem* GetShownItem(int index) const;
    // Distance scrolled from the start, in the content's units.
    float scrollOffset() const;
    const LoopItemPool& pool() const { return pool_; }

    ENGINE_FIELDS_INSIDE(LoopListView, scrollRect, itemTemplates, arrangement, itemSpacing, padding)

protected:
    void LateUpdate() override { Redraw(); }

private:
    struct Shown {
        int index;
        Ref<LoopItem> item;
    };
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    bool vertical() const { return arrangement == Arrangement::TopToBottom; }
    float ViewLength() const;
    float DefaultSize() const;
    float SizeOf(int index) const;
    float StartOf(int index) const;
    float TotalLength() const;
    void SetScrollOffset(float offset);
    void Redraw();
    void RecycleOutside(int first, int last);
    void FillMissing(int first, int last);
    void PlaceShown();
    void PrepareContent();

    FillCallback fill_;
    int itemCount_ = 0;
    std::vector<float> sizes_;   // measured sizes, < 0 while unknown
    std::vector<Shown> shown_;   // by index
    LoopItemPool pool_;
    float lastOffset_ = -1.0f;
    float lastView_ = -1.0f;
    bool dirty_ = true;
};

}  // namespace engine
