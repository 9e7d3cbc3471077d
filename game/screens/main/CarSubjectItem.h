// The badge that pops up over a car that passed a subject: two copies of the subject's picture grow in,
// the top one swells and fades, the bottom one rises and fades, and the badge goes back to its pool.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class CarSubjectItem : public BaseItem {
public:
    static constexpr float kStepTime = 0.3f;
    static constexpr float kRiseY = 100.0f;

    // Shows `spriteName` over the world position `carPos` and starts the badge's life.
    void SetData(const glm::vec3& carPos, const std::string& spriteName);

    AtlasImage* TopImg() const { return mTopImg.Get(); }
    AtlasImage* BottomImg() const { return mBottomImg.Get(); }
    bool IsLiving() const { return mLifeTask && mLifeTask->Running(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void ResetImage(AtlasImage* image, const std::string& spriteName);
    void PlaceOver(const glm::vec3& carPos);
    static engine::Routine LifeProcess(engine::Ref<CarSubjectItem> item);
    // Frame by frame until the tween last started has ended.
    static engine::Routine WaitTween(engine::Ref<CarSubjectItem> item);
    void GrowIn();
    void SwellTop();
    void RiseBottom();
    void EndLife();

    engine::Ref<AtlasImage> mTopImg;
    engine::Ref<AtlasImage> mBottomImg;
    TaskPtr mLifeTask;
    engine::Tween mTweener;
};
