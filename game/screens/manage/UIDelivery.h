// The delivery panel: the bought ornament levels travelling as parcels, in three groups: arrived and
// not yet looked at (red dot), in transit (countdown and fast-delivery advertisement), and arrived and
// looked at. It rebuilds its rows at each show and at each delivery event, also while hidden.
#pragma once

#include <memory>
#include <vector>

#include "data/player/DeliveryProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LoopListView.h"
#include "framework/ui/BaseUI.h"

class UIDelivery : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;

    struct DeliveryData {
        bool ShowRedDot = false;
        std::shared_ptr<DeliveryProperty> Property;
    };

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    const std::vector<DeliveryData>& Rows() const { return mRows; }
    engine::LoopListView* List() const { return mList.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void BuildRows();
    engine::LoopItem* FillRow(engine::LoopListView& list, int index);
    void OnClickClose();

    engine::Ref<engine::LoopListView> mList;
    engine::Ref<engine::SceneObject> mTips;
    engine::Ref<engine::SceneObject> mBg;
    std::vector<DeliveryData> mRows;
};
