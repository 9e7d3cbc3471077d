// A tween of a rotation, given as end Euler angles with a rotate mode or as an end quaternion. The
// target's rotation is read and written through a getter/setter pair of its object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class RotationTweener final : public TweenCore {
public:
    using Getter = glm::quat (*)(Object*);
    using Setter = void (*)(Object*, const glm::quat&);

    void SetupEuler(InstanceId target, Getter get, Setter set, const glm::vec3& endDegrees, float duration,
                    RotateMode mode);
    void SetupQuaternion(InstanceId target, Getter get, Setter set, const glm::quat& end, float duration);

    // The Euler triple of `rotation` that lies nearest to `reference` axis by axis: a rotation has two
    // triples, (x, y, z) and (x + 180, 180 - y, z + 180), and each angle may move by whole turns.
    static glm::vec3 EulerNear(const glm::quat& rotation, const glm::vec3& reference);

protected:
    bool Startup() override;
    bool Apply(float eased, int loop) override;
    void ResetForReuse(const TweenSettings& defaults) override;

private:

    Getter get_ = nullptr;
    Setter set_ = nullptr;
    bool byQuaternion_ = false;
    RotateMode mode_ = RotateMode::Fast;
    glm::vec3 endEuler_{0.0f};
    glm::quat endQuat_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat startQuat_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler_{0.0f};
    glm::vec3 change_{0.0f};
};

}  // namespace engine
