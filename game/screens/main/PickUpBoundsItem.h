// One flying pick-up, a pooled row of the flying-rewards panel: icons fly from scene objects to their
// counter while the amount rises over the first one and fades; back to the pool when it has risen.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/scene/ECameraType.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/BaseUI.h"
#include "screens/main/EAssetsBoundsKind.h"

class UIMain;

class PickUpBoundsItem : public BaseItem {
public:
    static constexpr const char* kTemplatePath = "ViewItem/PickUpBoundsItem";
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kRiseHeight = 150.0f;

    // Fills and starts the flight; `onCompleted` runs once, when the amount has risen.
    void SetData(EAssetsBoundsKind eabt, const std::vector<engine::Transform*>& targetList, ECameraType ct,
                 const engine::Decimal& boundsNum, bool isReceiveExtraProfit,
                 std::function<void()> onCompleted);

    // The sprite name of a kind's flying icon ("" for none).
    static const char* SpriteNameOf(EAssetsBoundsKind kind);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::Transform* DestinationOf(EAssetsBoundsKind kind);
    AtlasImage* IconAt(size_t index);
    void Launch(AtlasImage& icon, const char* sprite, engine::Transform& from, const engine::Camera* camera,
                engine::Transform* destination);
    void Rise(engine::Transform* from, const engine::Camera* camera, std::function<void()> onCompleted);
    void Land(const std::function<void()>& onCompleted);
    void KillFlights();

    engine::Ref<engine::Text> mValue;
    engine::Ref<engine::CanvasGroup> mValueCG;
    engine::Ref<engine::SceneObject> mDoubleFlag;
    std::vector<engine::Ref<AtlasImage>> mIconList;
    float mOriginScale = 1.0f;
    engine::Ref<UIMain> mUIMain;
};
