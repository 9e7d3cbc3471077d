// One animated transform value of a clip: the node it drives (a slash path below the animator's
// object, "" for the object itself), the property and axis ("localPosition.x", "localEulerAngles.z",
// "localScale.y") and the curve of its value over the clip's time.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/serial/Fields.h"

namespace engine {

class Transform;

enum class TransformChannel { None, Position, EulerAngles, Scale };

struct TransformCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;

    // Resolved from `property` by Resolve(); None until then or when the name is unknown.
    TransformChannel channel = TransformChannel::None;
    int axis = 0;

    // Parses `property`; false for a name this engine does not animate.
    bool Resolve();
    // Writes the curve's value at `time` into the one axis of the target's local property.
    void Apply(Transform& target, float time) const;
};
ENGINE_FIELDS(TransformCurve, path, property, curve)

}  // namespace engine
