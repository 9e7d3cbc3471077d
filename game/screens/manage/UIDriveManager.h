// The school-management window: three pages (ornaments, cars, staff) on recycling lists switched by a
// tab bar, the close button and the three red-dot badges. A page is the list row class on its host
// object "BG/Page/<Page>Item"; a page class the template does not carry is plugged in by type.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/LoopListView.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/PToggleGroup.h"

class OrnamentItem;

class UIDriveManager : public BaseUI {
public:
    enum class UIDMPageType { NONE = -1, ORNAMENT = 0, CAR = 1, STAFF = 2, MAX = 3 };
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr int32_t kOrnamentRedDot = 10100;  // ERedDotType.DRIVEMANAGER_1
    static constexpr int32_t kCarRedDot = 10200;       // DRIVEMANAGER_2
    static constexpr int32_t kStaffRedDot = 10300;     // DRIVEMANAGER_3

    // Makes the page component on its host object when the template carries none (the staff page's
    // class registers itself this way: RegisterPageClass<StaffPageItem>(UIDMPageType::STAFF)).
    using PageFactory = std::function<BaseItem*(engine::SceneObject& host)>;
    static void RegisterPageClass(UIDMPageType type, PageFactory make);
    template <class T>
    static void RegisterPageClass(UIDMPageType type) {
        RegisterPageClass(type, [](engine::SceneObject& host) -> BaseItem* { return host.AddComponent<T>(); });
    }
    // The red-dot code bound to a page's badge; 0 for NONE and MAX.
    static int32_t RedDotCode(UIDMPageType type);
    // The host object's path of a page under the window.
    static const char* PagePath(UIDMPageType type);

    engine::LoopListView* OrnamentList() const { return mOrnamentList.Get(); }
    engine::LoopGridView* CarGrid() const { return mCarGrid.Get(); }
    engine::LoopGridView* StaffGrid() const { return mStaffGrid.Get(); }
    // The page of that type; null for NONE, MAX or a page without a class.
    BaseItem* Page(UIDMPageType type) const;
    UIDMPageType PageType() const { return mPageType; }
    const PToggleGroup& Tabs() const { return mTabs; }
    engine::SceneObject* RedDot(UIDMPageType type) const;

    // Redraws the shown ornament rows, keeping the vertical list's and the cell's row's scroll positions.
    void RefreshOrnamentListView(OrnamentItem* cell);

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void BindPages();
    void BindRedDots();
    void OnPageChanged(int32_t index);
    void ClosePage(UIDMPageType type);
    void OpenPage(UIDMPageType type);
    void OnClickCloseBtn();
    void RedrawOrnamentRows();
    static std::array<PageFactory, 3>& Factories();

    engine::Ref<engine::LoopListView> mOrnamentList;
    engine::Ref<engine::LoopGridView> mCarGrid;
    engine::Ref<engine::LoopGridView> mStaffGrid;
    std::array<engine::Ref<BaseItem>, 3> mPages;
    std::array<engine::Ref<engine::SceneObject>, 3> mRedDots;
    engine::Ref<engine::SceneObject> mCloseBtn;
    PToggleGroup mTabs{false};
    UIDMPageType mPageType = UIDMPageType::NONE;
    glm::vec2 mCurrentPos1{0.0f};
    glm::vec2 mCurrentPos2{0.0f};
};
