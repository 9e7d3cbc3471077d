// An ornament type's row. It stays registered for suit picks for its whole life (rows are recycled
// between types, the registration follows the object).
#include "screens/manage/OrnamentListItem.h"

#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/EventTriggerListener.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/OrnamentPageItem.h"
#include "screens/manage/UIDriveManager.h"

// Fills a horizontal list with the levels of one ornament type and shares drag input between that
// list and the page's vertical one. OnInit installs the cell callback with a count of zero;
// SetData later stores the ids, sets the real count and scrolls to a fitting level. A drag stays
// undecided until it passes a threshold, then belongs to one scroll view until it ends. Suit picks
// arrive as events and scroll the row to the chosen level.
void OrnamentListItem::OnInit(const ObjectArray& /*parameters*/) {
    mTitle = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("ItemName"));
    mList = engine::Ref<engine::LoopListView>(sceneObject()->GetComponent<engine::LoopListView>());
    mScroll = engine::Ref<engine::ScrollRect>(sceneObject()->GetComponent<engine::ScrollRect>());
    if (engine::LoopListView* list = mList.Get())
        list->Init(0, [this](engine::LoopListView& l, int index) { return FillCell(l, index); });
    PEventSystem::Instance().RegisterEvent(PEvent::SelectSuitOrnament, this);
}

void OrnamentListItem::OnDestroy() {
    // The event system may already be gone at shutdown, hence the instance check. Unregistering
    // must happen before the object dies, as the registration was made with this pointer.
    if (PEventSystem::HasInstance()) PEventSystem::Instance().UnRegisterEvents(this);
    BaseItem::OnDestroy();
}

// Asked afresh on each use, so the row holds no pointer to a page that could disappear before it.
OrnamentPageItem* OrnamentListItem::Page() const {
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    return window ? dynamic_cast<OrnamentPageItem*>(window->Page(UIDriveManager::UIDMPageType::ORNAMENT)) : nullptr;
}

// Finds the vertical list through the window and not through the parent chain; null when the
// window is not there, and callers then skip the outer scroll.
engine::ScrollRect* OrnamentListItem::OuterScroll() const {
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    engine::LoopListView* outer = window ? window->OrnamentList() : nullptr;
    return outer ? outer->sceneObject()->GetComponent<engine::ScrollRect>() : nullptr;
}

void OrnamentListItem::SetData(const std::string& type, int32_t index) {
    mIndex = index;
    mType = type;
    ConfigManager& config = ConfigManager::Instance();
    const std::vector<std::string>* ids = config.GetOrnamentsByType(type);
    // A copy, replaced before the count is set below, because FillCell checks its index against
    // this vector. An unknown type gives an empty row.
    mIds = ids ? *ids : std::vector<std::string>{};
    if (engine::Text* title = mTitle.Get()) {
        // The title is taken from the type's level 1 entry and is blank if there is none.
        const OrnamentCfg* first = config.GetOrnamentCfg(type, 1);
        title->SetText(first ? first->Title : "");
    }
    engine::LoopListView* list = mList.Get();
    if (!list) return;
    list->SetItemCount(static_cast<int>(mIds.size()), true);
    const OrnamentPageItem* page = Page();
    const engine::SceneObject* use = page ? page->UseBtn() : nullptr;
    if (use && use->activeSelf()) {
        // In selection mode the chosen suit level decides the position: level 4 is cell index 3.
        list->MoveToItemIndex(page->SelectSuitLevel() - 1);
    } else if (const OrnamentProperty* property = PlayerData::Instance().GetOrnamentProperty(type);
               property && property->UsingLevel > 0) {
        // Outside selection mode the row starts one cell before the level in use: level 4 sits at
        // index 3 and the list moves to index 2, leaving its left neighbour in view.
        list->MoveToItemIndex(property->UsingLevel - 2);
    }
}

engine::LoopItem* OrnamentListItem::FillCell(engine::LoopListView& list, int index) {
    // Null for an index outside the ids, so no cell is made there.
    if (index < 0 || index >= static_cast<int>(mIds.size())) return nullptr;
    engine::LoopItem* item = list.NewItem("OrnamentItem");
    if (!item) return nullptr;
    if (auto* cell = item->sceneObject()->GetComponent<OrnamentItem>()) {
        cell->Init();
        cell->SetData(mIds[static_cast<size_t>(index)], index);
    }
    // The listener sits on the row's own object, not on the cell, so each fill assigns the same
    // three callbacks again and all cells share one drag state.
    EventTriggerListener* drag = EventTriggerListener::Get(sceneObject());
    drag->onBeginDrag = EventTriggerListener::DragCallback::Bind<&OrnamentListItem::OnBeginDrag>(this);
    drag->onDrag = EventTriggerListener::DragCallback::Bind<&OrnamentListItem::OnDrag>(this);
    drag->onEndDrag = EventTriggerListener::DragCallback::Bind<&OrnamentListItem::OnEndDrag>(this);
    item->sceneObject()->SetActive(true);
    return item;
}

glm::vec2 OrnamentListItem::CurrentPos() const {
    const engine::ScrollRect* scroll = mScroll.Get();
    const engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    return content ? content->anchoredPosition() : glm::vec2(0.0f);
}

void OrnamentListItem::SetContentPosition(glm::vec2 position) {
    engine::ScrollRect* scroll = mScroll.Get();
    if (engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr) content->SetAnchoredPosition(position);
}

void OrnamentListItem::RefreshShownCells() {
    if (engine::LoopListView* list = mList.Get()) list->RefreshAllShownItems();
}

bool OrnamentListItem::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt == PEvent::SelectSuitOrnament) {
        // An event without parameters counts as level 0. Level 3 moves the list to index 2.
        const int32_t level = info.param.empty() ? 0 : ParamAt<int32_t>(info.param, 0, 0);
        if (engine::LoopListView* list = mList.Get()) list->MoveToItemIndex(level - 1);
    }
    return BaseItem::OnEvent(evt, info);
}

// The row's own scroll view sees every drag on the row as well; in mode 2 its horizontal scrolling is
// off, so only the outer list moves.
void OrnamentListItem::OnBeginDrag(engine::SceneObject* /*obj*/, engine::PointerEventData& e) {
    // Forgets the direction of the previous drag, so OnDrag measures afresh from this start point.
    mDragMode = kUndecided;
    mDragStart = e.position;
}

void OrnamentListItem::OnDrag(engine::SceneObject* /*obj*/, engine::PointerEventData& e) {
    engine::ScrollRect* own = mScroll.Get();
    engine::ScrollRect* outer = OuterScroll();
    if (mDragMode == kUndecided) {
        const glm::vec2 delta = e.position - mDragStart;
        // A move of (2, 2) is about 2.8 long and stays undecided; (4, 3) is 5 long and passes the
        // threshold of 3.
        if (std::hypot(delta.x, delta.y) <= kDragThreshold) return;
        mDragOffset = delta;
        // The comparison is strict, so an exact diagonal such as (4, 4) goes to the outer list.
        mDragMode = std::abs(delta.x) > std::abs(delta.y) ? kAlongRow : kAcrossRows;
        // The chosen scroll view gets its begin call late, with the event that passed the
        // threshold, and the drag call for the same event follows below.
        if (mDragMode == kAlongRow && own) own->OnBeginDrag(e);
        if (mDragMode == kAcrossRows && outer) outer->OnBeginDrag(e);
    }
    if (mDragMode == kAcrossRows) {
        if (own) own->horizontal = false;
        if (outer) outer->OnDrag(e);
    } else if (own) {
        own->OnDrag(e);
    }
}

void OrnamentListItem::OnEndDrag(engine::SceneObject* /*obj*/, engine::PointerEventData& e) {
    engine::ScrollRect* own = mScroll.Get();
    // Only the view that received a begin call receives the end; a drag that never passed the
    // threshold ends without telling either.
    if (mDragMode == kAcrossRows) {
        if (engine::ScrollRect* outer = OuterScroll()) outer->OnEndDrag(e);
    } else if (mDragMode == kAlongRow && own) {
        own->OnEndDrag(e);
    }
    mDragMode = kUndecided;
    // Restored whatever the direction was, otherwise a drag across rows would leave this row
    // unable to scroll sideways.
    if (own) own->horizontal = true;
}
