// The management window: each show starts with no page and opens the requested tab's page; the window
// keeps the shown rows of its pages current while popularity changes or a delivery arrives.
#include "screens/manage/UIDriveManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "guide/RedDotManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/OrnamentListItem.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Runs the management window: a tab selects one of three pages, and events redraw the rows on
// show. OnInit finds the lists, creates or finds the page components and binds the badges; OnShown
// selects a tab, which reaches OpenPage through OnPageChanged, and then registers for events that
// OnHide gives up again. mPageType holds the current page. Redrawing ornament rows resets their
// scrolling, so both redraw paths record positions before the refresh and put them back after it.
constexpr const char* kClickSound = "click";
constexpr std::array<const char*, 3> kPagePaths = {"BG/Page/OrnamentPageItem", "BG/Page/CarPageItem",
                                                   "BG/Page/StaffPageItem"};
constexpr std::array<const char*, 3> kTabPaths = {"BG/SwitchBtns/Ornament", "BG/SwitchBtns/Car",
                                                  "BG/SwitchBtns/Staff"};
constexpr std::array<const char*, 3> kRedDotPaths = {"BG/RedDots/OrnamentRed", "BG/RedDots/CarRed",
                                                     "BG/RedDots/StaffRed"};

// NONE (-1) and MAX (3) both fall outside, so this check comes before a page type is used as an
// array index.
bool IsPage(int32_t index) { return index >= 0 && index < 3; }
}  // namespace

std::array<UIDriveManager::PageFactory, 3>& UIDriveManager::Factories() {
    // A function-local static is built on first call, so a page class can register during static
    // initialisation of another source file, whatever the order of the two.
    static std::array<PageFactory, 3> factories;
    return factories;
}

void UIDriveManager::RegisterPageClass(UIDMPageType type, PageFactory make) {
    const auto index = static_cast<int32_t>(type);
    // A later registration for the same type replaces the earlier one. BindPages reads the table
    // during OnInit, so a factory registered after that has no effect on a window already set up.
    if (IsPage(index)) Factories()[static_cast<size_t>(index)] = std::move(make);
}

const char* UIDriveManager::PagePath(UIDMPageType type) {
    const auto index = static_cast<int32_t>(type);
    return IsPage(index) ? kPagePaths[static_cast<size_t>(index)] : "";
}

BaseItem* UIDriveManager::Page(UIDMPageType type) const {
    const auto index = static_cast<int32_t>(type);
    return IsPage(index) ? mPages[static_cast<size_t>(index)].Get() : nullptr;
}

engine::SceneObject* UIDriveManager::RedDot(UIDMPageType type) const {
    const auto index = static_cast<int32_t>(type);
    return IsPage(index) ? mRedDots[static_cast<size_t>(index)].Get() : nullptr;
}

void UIDriveManager::OnInit(const ObjectArray& parameters) {
    BaseUI::OnInit(parameters);
    AddBlackMask(false, kMaskAlpha);
    // The list and grid views sit on the page host objects themselves, so the page paths serve for
    // both.
    mOrnamentList = engine::Ref<engine::LoopListView>(GetComponentByName<engine::LoopListView>(kPagePaths[0]));
    mCarGrid = engine::Ref<engine::LoopGridView>(GetComponentByName<engine::LoopGridView>(kPagePaths[1]));
    mStaffGrid = engine::Ref<engine::LoopGridView>(GetComponentByName<engine::LoopGridView>(kPagePaths[2]));
    for (int32_t i = 0; i < 3; ++i) mTabs.AddToggle(GetSceneObjectByName(kTabPaths[static_cast<size_t>(i)]), i);
    mTabs.onValueChanged = PToggleGroup::IndexCallback::Bind<&UIDriveManager::OnPageChanged>(this);
    // BindPages fills mPages, so it has to run before the loop that initialises the pages.
    BindPages();
    for (const auto& page : mPages)
        if (BaseItem* p = page.Get()) p->Init();
    mCloseBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/CloseBtn"));
    for (size_t i = 0; i < 3; ++i) mRedDots[i] = engine::Ref<engine::SceneObject>(GetSceneObjectByName(kRedDotPaths[i]));
    // The badges are looked up through RedDot(), so mRedDots must be filled by now.
    BindRedDots();
    if (engine::SceneObject* close = mCloseBtn.Get())
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIDriveManager::OnClickCloseBtn>(this);
}

// The page map: the page class on each host, made by its registered factory when the template has none.
void UIDriveManager::BindPages() {
    for (size_t i = 0; i < 3; ++i) {
        engine::SceneObject* host = GetSceneObjectByName(kPagePaths[i]);
        if (!host) {
            engine::Log::Warning(std::string("UIDriveManager: no page host ") + kPagePaths[i]);
            // The slot's Ref stays empty, Page() answers null for it, and the window goes on with
            // its other pages.
            continue;
        }
        BaseItem* page = host->GetComponent<BaseItem>();
        // A component already on the host wins; the factory is asked only when there is none. With
        // neither, the slot stays null and the tab opens nothing.
        if (!page && Factories()[i]) page = Factories()[i](*host);
        mPages[i] = engine::Ref<BaseItem>(page);
    }
}

int32_t UIDriveManager::RedDotCode(UIDMPageType type) {
    switch (type) {
        case UIDMPageType::ORNAMENT: return kOrnamentRedDot;
        case UIDMPageType::CAR: return kCarRedDot;
        case UIDMPageType::STAFF: return kStaffRedDot;
        default: return 0;
    }
}

// GameCtrl's red-dot manager shows each page's badge while its code is lit.
void UIDriveManager::BindRedDots() {
    RedDotManager* dots = GameCtrl::HasInstance() ? GameCtrl::Instance().RedDotCtrl() : nullptr;
    if (dots == nullptr) return;
    for (UIDMPageType type : {UIDMPageType::ORNAMENT, UIDMPageType::CAR, UIDMPageType::STAFF}) {
        // A badge missing from the template is left out and the others are still bound.
        if (engine::SceneObject* badge = RedDot(type)) dots->BindRedDot(static_cast<ERedDotType>(RedDotCode(type)), badge);
    }
}

void UIDriveManager::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // OnHide hides the page but leaves mPageType set. Without this reset, OpenPage would take the
    // same tab for already open and return without showing it.
    mPageType = UIDMPageType::NONE;
    mTabs.Reset();
    // Without a parameter the window opens on tab 0, the ornaments.
    mTabs.Select(ParamAt<int32_t>(parameters, 0, 0), true);
    // Registered per show and paired with the two UnRegisterEvent calls in OnHide, so a hidden
    // window does no redraws; its page is shown afresh by the next OnShown.
    PEventSystem::Instance().RegisterEvent(PEvent::DeliveryOrnament, this);
    PEventSystem::Instance().RegisterEvent(PEvent::PopularityChanged, this);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::SchoolManage, false, "");
}

void UIDriveManager::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    ClosePage(UIDMPageType::NONE);
    PEventSystem::Instance().UnRegisterEvent(PEvent::DeliveryOrnament, this);
    PEventSystem::Instance().UnRegisterEvent(PEvent::PopularityChanged, this);
}

void UIDriveManager::OnPageChanged(int32_t index) {
    if (!IsPage(index)) return;
    // The old page is closed first because OpenPage overwrites mPageType, which is what tells
    // ClosePage the page to hide.
    ClosePage(UIDMPageType::NONE);
    OpenPage(static_cast<UIDMPageType>(index));
}

void UIDriveManager::ClosePage(UIDMPageType type) {
    // NONE stands for "whichever page is current". If no page is open either, Page() gives null
    // and nothing happens.
    if (type == UIDMPageType::NONE) type = mPageType;
    if (BaseItem* page = Page(type)) page->Hide();
}

void UIDriveManager::OpenPage(UIDMPageType type) {
    if (type == mPageType) return;
    mPageType = type;
    if (BaseItem* page = Page(type)) page->Show();
}

void UIDriveManager::OnClickCloseBtn() { Hide(); }

bool UIDriveManager::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt == PEvent::PopularityChanged) {
        // A popularity change redraws all three lists, while a delivery concerns the ornament rows
        // alone.
        RedrawOrnamentRows();
        if (auto* grid = mCarGrid.Get()) grid->RefreshAllShownItems();
        if (auto* grid = mStaffGrid.Get()) grid->RefreshAllShownItems();
    } else if (evt == PEvent::DeliveryOrnament) {
        RedrawOrnamentRows();
    }
    return BaseUI::OnEvent(evt, info);
}

// The cell's row may be recycled by the redraw: the row list is found again through the cell after it.
void UIDriveManager::RefreshOrnamentListView(OrnamentItem* cell) {
    engine::LoopListView* list = mOrnamentList.Get();
    if (!cell || cell->IsDestroyRequested() || !list) return;
    // The refresh may recycle or destroy the cell, so it is held by a Ref and asked for again
    // afterwards, not used through the raw pointer.
    const engine::Ref<OrnamentItem> keep(cell);
    // Two positions are saved: the scroll of the cell's own row, and below it that of the whole
    // list's content.
    if (OrnamentListItem* row = cell->Row()) mCurrentPos1 = row->CurrentPos();
    auto* scroll = list->sceneObject()->GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (content) mCurrentPos2 = content->anchoredPosition();
    RedrawOrnamentRows();
    if (OrnamentItem* again = keep.Get()) {
        // The cell may sit in a different row object now, so Row() is called anew.
        if (OrnamentListItem* row = again->Row()) row->SetContentPosition(mCurrentPos1);
    }
    // Restored last, after the redraw and the row's own scrolling.
    if (content) content->SetAnchoredPosition(mCurrentPos2);
}

// A row's redraw scrolls its levels back to the start; a redraw for new prices or states puts each
// shown type's row back where the player left it (a purchase raises the popularity before the item
// pop-up asks for its own redraw, so that one would otherwise find its row already reset).
void UIDriveManager::RedrawOrnamentRows() {
    engine::LoopListView* list = mOrnamentList.Get();
    if (!list) return;
    // Positions are kept by ornament type, not by index or row pointer, since the refresh may give
    // a type another row object. The type is copied into the string because the refresh can
    // rewrite the row it came from.
    std::vector<std::pair<std::string, glm::vec2>> kept;
    // itemCount() is used as the upper bound for shown items; an index without a shown item gives
    // null and is skipped.
    for (int i = 0; i < list->itemCount(); ++i) {
        engine::LoopItem* item = list->GetShownItem(i);
        auto* row = item ? item->sceneObject()->GetComponent<OrnamentListItem>() : nullptr;
        if (row) kept.emplace_back(row->Type(), row->CurrentPos());
    }
    list->RefreshAllShownItems();
    for (int i = 0; i < list->itemCount(); ++i) {
        engine::LoopItem* item = list->GetShownItem(i);
        auto* row = item ? item->sceneObject()->GetComponent<OrnamentListItem>() : nullptr;
        if (!row) continue;
        // If type A was at x = -240 before the refresh, whichever row now shows A goes back to
        // -240. A type that was not shown before has no entry and keeps the position the redraw
        // gave it.
        for (const auto& [type, position] : kept)
            if (type == row->Type()) row->SetContentPosition(position);
    }
}
