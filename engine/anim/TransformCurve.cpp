// Property names of transform curves and how a sampled value is written back.
#include "engine/anim/TransformCurve.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Resolve turns the property name into a channel and an axis, so that Apply samples without
// comparing strings. It has to run first, since Apply writes nothing while the channel is None.
// Apply reads the whole vector, replaces one component and writes it back, which lets separate
// curves drive the axes of one node.
struct ChannelName {
    std::string_view prefix;
    TransformChannel channel;
};

constexpr ChannelName kChannels[] = {
    {"localPosition.", TransformChannel::Position},
    {"localEulerAngles.", TransformChannel::EulerAngles},
    {"localScale.", TransformChannel::Scale},
};

}  // namespace

bool TransformCurve::Resolve() {
    // Cleared first so that a failed call does not keep the channel of an earlier name.
    channel = TransformChannel::None;
    const std::string_view name(property);
    for (const ChannelName& c : kChannels) {
        // Exactly one character may follow the prefix: "localScale.y" has 12 against 11.
        if (name.size() != c.prefix.size() + 1 || !name.starts_with(c.prefix)) continue;
        const char a = name.back();
        if (a < 'x' || a > 'z') return false;
        channel = c.channel;
        // Gives 0, 1 or 2, the component index Apply uses.
        axis = a - 'x';
        return true;
    }
    return false;
}

void TransformCurve::Apply(Transform& target, float time) const {
    const float value = curve.Evaluate(time);
    switch (channel) {
        case TransformChannel::Position: {
            glm::vec3 p = target.localPosition();
            p[axis] = value;
            target.SetLocalPosition(p);
            break;
        }
        case TransformChannel::EulerAngles: {
            glm::vec3 e = target.localEulerAngles();
            e[axis] = value;
            target.SetLocalEulerAngles(e);
            break;
        }
        case TransformChannel::Scale: {
            glm::vec3 s = target.localScale();
            s[axis] = value;
            target.SetLocalScale(s);
            break;
        }
        case TransformChannel::None:
            break;
    }
}

}  // namespace engine
