// Recycling list and grid: rows made on demand for the items in view, recycled through their pools.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LoopGridView.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 400 x 500 scroll view whose content holds 100-high rows (template "Row", inactive).
class LoopListViewTest : public testui::UiScene {
protected:
    // Row i covers 110 * i to 110 * i + 100 below the top of the content, because the spacing of
    // 10 comes on top of the height of 100. The expected indices and offsets in the tests follow
    // from this pitch and the view height of 500.
    LoopListViewTest() {
        SceneObject* view = Box("List", nullptr, {0, 0}, {400, 500});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stays where a drag leaves it, so offsets can be compared
        // exactly.
        scroll->inertia = false;
        SceneObject* content = Box("Content", view, {0, 0}, {0, 0}, false);
        // Anchored along the top edge, the content has its full height in sizeDelta.y, and a
        // positive anchored y is the distance scrolled down.
        content->rectTransform()->SetAnchorMin({0, 1});
        content->rectTransform()->SetAnchorMax({1, 1});
        scroll->content = content->rectTransform();
        SceneObject* row = Box("Row", content, {0, 0}, {400, 100});
        row->SetActive(false);
        list = view->AddComponent<LoopListView>();
        list->itemTemplates.push_back(Ref<SceneObject>(row));
        list->itemSpacing = 10.0f;
    }

    // Records every index the list asks for, in order, so tests can tell a row that was filled
    // again from one that was left alone. A null from NewItem is passed on to the list.
    LoopListView::FillCallback Filler() {
        return [this](LoopListView& l, int index) -> LoopItem* {
            filled.push_back(index);
            LoopItem* item = l.NewItem();
            if (item) item->sceneObject()->SetName("row" + std::to_string(index));
            return item;
        };
    }
    // Moves the content directly, past the drag handling and its limits, and steps once so that
    // the list sees the new offset.
    void ScrollTo(float offset) {
        scroll->content->SetAnchoredPosition({0, offset});
        Step();
    }
    // Counts the content's children that carry a LoopItem, without looking at whether they are
    // active. The template has no part in the count, so it shows how many rows were really made.
    size_t LiveRows() const {
        size_t n = 0;
        for (size_t i = 0; i < scroll->content->sceneObject()->childCount(); ++i) {
            n += scroll->content->sceneObject()->GetChild(i)->GetComponent<LoopItem>() != nullptr;
        }
        return n;
    }

    ScrollRect* scroll;
    LoopListView* list;
    std::vector<int> filled;
};

TEST_F(LoopListViewTest, FillsOnlyTheRowsInView) {
    list->Init(100, Filler());
    // Rows at 0, 110, 220, 330, 440 reach into the 500-high view.
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->shownItemCount(), 5);
    // A hundred rows but only 99 gaps, since nothing follows the last row: 10990 in all.
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, 100 * 100 + 99 * 10);
    LoopItem* third = list->GetShownItem(2);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->sceneObject()->activeSelf());
    // Rows are laid downwards from the top, hence the negative y: 2 * 110 = 220.
    EXPECT_FLOAT_EQ(third->sceneObject()->rectTransform()->anchoredPosition().y, -220.0f);
    EXPECT_EQ(third->itemIndex(), 2);
    // Row 5 would start at 550, below the end of the view at 500.
    EXPECT_EQ(list->GetShownItem(5), nullptr);
}

TEST_F(LoopListViewTest, ScrollingRecyclesRowsThroughThePool) {
    list->Init(100, Filler());
    filled.clear();
    ScrollTo(1100.0f);  // rows 10..14 in view
    EXPECT_EQ(filled, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(LiveRows(), 5u) << "the rows scrolled away were reused, not added";
    for (float offset = 0; offset < 10000; offset += 37) ScrollTo(offset);
    // At most six rows can overlap the view: at offset 60, for example, it ends at 560 and so
    // shows rows 0 to 5, the last starting at 550. Seven leaves room for one spare.
    EXPECT_LE(LiveRows(), 7u);
    EXPECT_NE(list->GetShownItem(90), nullptr);  // 9900..10000 overlaps the view from 9990
}

// A view that grows (a drop-down opening) fills the rows it now reaches; one that shrinks gives rows back.
TEST_F(LoopListViewTest, AViewThatChangesSizeFillsTheRowsItNowReaches) {
    list->Init(100, Filler());
    scroll->sceneObject()->rectTransform()->SetSizeDelta({400, 100});
    Step();
    EXPECT_EQ(list->shownItemCount(), 1);
    filled.clear();
    scroll->sceneObject()->rectTransform()->SetSizeDelta({400, 800});
    Step();
    // Row 0 stayed in view and is not asked for again. Row 7 starts at 770, inside the view of
    // 800, while row 8 would start at 880.
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->shownItemCount(), 8);
}

TEST_F(LoopListViewTest, ARefreshGivesEveryShownIndexItsOwnRowAgain) {
    list->Init(100, Filler());
    // Compares pointers and not only indices: a refresh that dealt the recycled rows out in
    // another order would show the right data but swap the objects under anyone holding a row.
    std::vector<LoopItem*> before;
    for (int i = 0; i < list->shownItemCount(); ++i) before.push_back(list->GetShownItem(i));
    list->RefreshAllShownItems();
    for (int i = 0; i < static_cast<int>(before.size()); ++i) EXPECT_EQ(list->GetShownItem(i), before[static_cast<size_t>(i)]) << i;
}

TEST_F(LoopListViewTest, MovesToAnIndexAndClampsAtTheEnd) {
    list->Init(100, Filler());
    list->MoveToItemIndex(50, 0.0f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 50 * 110.0f);
    EXPECT_NE(list->GetShownItem(50), nullptr);
    list->MoveToItemIndex(50, 25.0f);
    // The second argument pushes the row down from the top of the view, so the list scrolls 25
    // less.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 50 * 110.0f - 25.0f);
    list->MoveToItemIndex(500);
    // An index past the last item scrolls to the end, which is the content height less one view:
    // 10990 - 500 = 10490.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 * 100 + 99 * 10 - 500.0f);
    EXPECT_NE(list->GetShownItem(99), nullptr);
    const float before = list->scrollOffset();
    // A negative index is ignored and not clamped to the first row, so the offset stays at the
    // end.
    list->MoveToItemIndex(-1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), before);
}

TEST_F(LoopListViewTest, RefreshAndCountChangesFillAgain) {
    list->Init(3, Filler());
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    filled.clear();
    list->RefreshAllShownItems();
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LiveRows(), 3u);
    filled.clear();
    list->SetItemCount(1);
    EXPECT_EQ(filled, (std::vector<int>{0}));
    EXPECT_EQ(list->shownItemCount(), 1);
    // The pool is keyed by the template's name. Three rows were made and one is still shown, which
    // leaves two spare.
    EXPECT_EQ(list->pool().spareCount("Row"), 2u);
    list->SetItemCount(0);
    EXPECT_EQ(list->shownItemCount(), 0);
}

TEST_F(LoopListViewTest, ANullRowLeavesItsIndexEmpty) {
    list->Init(4, [](LoopListView& l, int index) -> LoopItem* { return index == 1 ? nullptr : l.NewItem(); });
    EXPECT_EQ(list->shownItemCount(), 3);
    // GetShownItem takes the item's index, not its place among the shown rows, so the gap reads as
    // null and does not move rows 2 and 3 up.
    EXPECT_EQ(list->GetShownItem(1), nullptr);
}

TEST_F(LoopListViewTest, DraggingTheContentScrollsAndStopsAtTheEnds) {
    list->Init(100, Filler());
    // All the events are queued before a single step, so they have to be handled in order within
    // one frame.
    PointerInput::Queue(PointerAction::Down, ScreenAt({0, 0}));
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, 100}));
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, 300}));
    Step();
    // The drag starts where the threshold was passed (100), so the content follows from there.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 200.0f);
    EXPECT_TRUE(scroll->dragging());
    // From the drag's start at 100 down to -400 would put the offset at -500, so the content is
    // held at 0.
    PointerInput::Queue(PointerAction::Move, ScreenAt({0, -400}));
    PointerInput::Queue(PointerAction::Up, ScreenAt({0, -400}));
    Step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f) << "clamped at the start";
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NE(list->GetShownItem(0), nullptr);
}

TEST_F(LoopListViewTest, AGridFillsCellsWithRowAndColumn) {
    SceneObject* view = list->sceneObject();
    // Both views would drive the same scroll content, so the list has to go before the grid is
    // added. The list pointer must not be used after this.
    Object::DestroyImmediate(list);
    auto* grid = view->AddComponent<LoopGridView>();
    grid->itemTemplates.push_back(Ref<SceneObject>(scroll->content->sceneObject()->FindChild("Row")));
    grid->cellSize = {120, 100};
    grid->spacing = {10, 10};
    std::vector<glm::ivec3> cells;
    grid->Init(20, [&cells](LoopGridView& g, int index, int row, int column) -> LoopItem* {
        cells.push_back({index, row, column});
        return g.NewItem();
    });
    // The extra 10 makes up for the last column, which needs no gap after it.
    EXPECT_EQ(grid->columns(), 3);  // (400 + 10) / 130
    ASSERT_EQ(cells.size(), 15u);   // rows 0..4 reach into the view
    // Cells run along a row first: 4 / 3 gives row 1, and the remainder gives column 1.
    EXPECT_EQ(cells[4], glm::ivec3(4, 1, 1));
    // Twenty cells at three to a row need seven rows, the last only partly filled.
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, 7 * 100 + 6 * 10);
    view->rectTransform()->SetSizeDelta({400, 100});  // the view shrinks to the first row
    Step();
    EXPECT_EQ(grid->shownItemCount(), 3);
    view->rectTransform()->SetSizeDelta({400, 500});
    // No step comes between the resize and this call. The content is 760 high, so the offset stops
    // at 260 and the view starts inside row 2, which leaves cell 0 out of view.
    grid->MoveToItemIndex(19);
    EXPECT_NE(grid->GetShownItem(19), nullptr);
    EXPECT_EQ(grid->GetShownItem(19)->row(), 6);
    EXPECT_EQ(grid->GetShownItem(0), nullptr);
}

}  // namespace
}  // namespace engine
