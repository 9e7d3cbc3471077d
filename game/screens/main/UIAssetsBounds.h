// The flying-rewards panel, lying right above the HUD: it hosts the pick-up flights (pooled rows, any
// number at once) and the burst of 20 icons that gather at a counter (one at a time).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/scene/ECameraType.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
#include "screens/main/EAssetsBoundsKind.h"

class UIAssetsBounds : public BaseUI {
public:
    using EAssetsBoundsType = EAssetsBoundsKind;
    static constexpr const char* BOUNDS_SEQ_ID = "BOUNDS_SEQ_ID";
    static constexpr int kIconCount = 20;
    // Redraws of one scattered icon before its last draw is taken as it is.
    static constexpr int kMaxScatterDraws = 64;

    // Starts one pick-up flight from `targetList` (scene objects seen through the camera `ct`) to the
    // counter of `eabt`; `onCompleted` runs once, when the amount has risen (0.5 s).
    static void ShowPickUpEffect(EAssetsBoundsType eabt, const std::vector<engine::Transform*>& targetList,
                                 ECameraType ct, const engine::Decimal& boundsNum, bool isReceiveExtraProfit,
                                 std::function<void()> onCompleted);
    // The burst: 20 icons scatter from the centre, then gather at the coin or popularity counter; a
    // burst during a burst completes the first at once.
    static void ShowEffect(EAssetsBoundsType eabt, const engine::Decimal& boundsNum,
                           std::function<void()> onCompleted);

    engine::Text* ValueText() const { return mValue.Get(); }
    AtlasImage* IconAt(int index) const { return mIcons[static_cast<size_t>(index)].Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    static UIAssetsBounds* Open();
    void Burst(EAssetsBoundsType eabt, const engine::Decimal& boundsNum, std::function<void()> onCompleted);
    void Scatter(const char* sprite);
    void RiseAmount(const engine::Decimal& boundsNum);
    void Gather(engine::Transform& target);
    void EndBurst(engine::Transform* target, const std::function<void()>& onCompleted);

    std::array<engine::Ref<AtlasImage>, kIconCount> mIcons;
    engine::Ref<engine::Text> mValue;
    engine::Sequence mBoundsSequence;
};
