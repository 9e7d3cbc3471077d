// The ornament page of the management window: one row per ornament type on the vertical list, and,
// once batch use is unlocked, the batch-use bar with its suit drop-down and the selection of one owned
// level per type to put in use together.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/OrderedMap.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class OrnamentPageItem : public BaseItem {
public:
    using Selection = engine::OrderedMap<std::string, std::string>;
    static constexpr float kWidth = 693.0f;
    static constexpr float kHeightWithBar = 858.0f;
    static constexpr float kHeightWithoutBar = 940.0f;

    engine::LoopListView* OrnamentRowList() const { return mOrnamentList.Get(); }
    engine::LoopListView* SuitList() const { return mSuitList.Get(); }
    engine::SceneObject* UseBtn() const { return mUseBtn.Get(); }
    int32_t SelectSuitLevel() const { return mSelectSuitLevel; }
    void SetSelectSuitLevel(int32_t level) { mSelectSuitLevel = level; }
    // The selection (type -> picked id); null while the page is hidden.
    Selection* SelectItemMap() { return mSelectItemMap ? &*mSelectItemMap : nullptr; }
    void SetSelection(const Selection& picks) { mSelectItemMap = picks; }
    bool IsSuitOpen() const { return mSuitOpen; }
    int32_t HighestSuit() const { return mHighestSuit; }

    void SetUseBtnText();
    void OnClickBatchUseBtn();
    void RefreshShownRows();

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShow(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    engine::LoopItem* FillRow(engine::LoopListView& list, int index);
    engine::LoopItem* FillSuitRow(engine::LoopListView& list, int index);
    void FindHighestSuit();
    void OnClickUseBtn();
    void OnClickCancelBtn();
    void OnClickSuitBtn();
    void CloseSuitAtOnce();
    void Bind(const engine::Ref<engine::SceneObject>& obj, engine::Action handler);

    engine::Ref<engine::LoopListView> mOrnamentList;
    engine::Ref<engine::LoopListView> mSuitList;
    engine::Ref<engine::RectTransform> mSuitRect;
    engine::Ref<engine::SceneObject> mBatchBar, mBatchBtn, mUseBtn, mCancelBtn, mSuitBtn, mScrollHandle;
    engine::Ref<AtlasImage> mSuitArrow;
    engine::Ref<engine::Text> mUseBtnText;
    std::vector<std::string> mTypeList;
    std::vector<std::string> mSuitNames;
    int32_t mSelectSuitLevel = 0;
    std::optional<Selection> mSelectItemMap;
    bool mSuitOpen = false;
    int32_t mHighestSuit = 0;
};
