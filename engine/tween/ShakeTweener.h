// A shake of a position or a scale: the value jumps between random offsets around where it was at
// the start (vibrato offsets a second, each turned away from the last by up to `randomness` degrees)
// and settles back there at the end; with fadeOut the offsets shrink toward the end.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

struct ShakeOptions {
    glm::vec3 strength{1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
};

class ShakeTweener final : public TweenCore {
public:
    using Getter = glm::vec3 (*)(Object*);
    using Setter = void (*)(Object*, const glm::vec3&);

    void Setup(InstanceId target, Getter get, Setter set, float duration, const ShakeOptions& options);

protected:
    bool Startup() override;
    bool Apply(float eased, int loop) override;
    void ResetForReuse(const TweenSettings& defaults) override;

private:
    void PlanOffsets();

    Getter get_ = nullptr;
    Setter set_ = nullptr;
    ShakeOptions options_;
    glm::vec3 origin_{0.0f};
    std::vector<glm::vec3> offsets_;  // first and last are zero
};

}  // namespace engine
