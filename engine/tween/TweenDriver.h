// The tween service's link to the running engine: a component on a persistent scene object that
// steps the service in the engine's Tweens phase, and tells it when the engine tears its scenes down.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class TweenDriver final : public Component {
public:
    static constexpr const char* kObjectName = "TweenService";

protected:
    void Awake() override;
    // Listed in the frame (with nothing to do there) because only such components get OnDestroy.
    void OnDestroy() override;

private:
    static void StepFrame();
    int hookId_ = 0;
};

}  // namespace engine
