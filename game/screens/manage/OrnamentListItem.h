// One ornament type's row of the ornament page: its title and a horizontal recycling list of its levels.
// Drags that start in the row go along the row or, when mostly vertical, to the page's vertical list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"

class OrnamentPageItem;

class OrnamentListItem : public BaseItem {
public:
    static constexpr float kDragThreshold = 3.0f;
    enum DragMode { kUndecided = 0, kAlongRow = 1, kAcrossRows = 2 };

    void SetData(const std::string& type, int32_t index);
    // The anchored position of the row list's content.
    glm::vec2 CurrentPos() const;
    void SetContentPosition(glm::vec2 position);
    void RefreshShownCells();
    engine::LoopListView* List() const { return mList.Get(); }
    const std::string& Type() const { return mType; }
    int32_t DragModeNow() const { return mDragMode; }

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::LoopItem* FillCell(engine::LoopListView& list, int index);
    OrnamentPageItem* Page() const;
    engine::ScrollRect* OuterScroll() const;
    void OnBeginDrag(engine::SceneObject* obj, engine::PointerEventData& e);
    void OnDrag(engine::SceneObject* obj, engine::PointerEventData& e);
    void OnEndDrag(engine::SceneObject* obj, engine::PointerEventData& e);

    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::LoopListView> mList;
    engine::Ref<engine::ScrollRect> mScroll;
    std::string mType;
    std::vector<std::string> mIds;
    int32_t mIndex = 0;
    glm::vec2 mDragStart{0.0f};
    glm::vec2 mDragOffset{0.0f};
    int32_t mDragMode = kUndecided;
};
