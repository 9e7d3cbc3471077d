// Easing curves of the tween service: the standard set over a normalised time 0..1.
#pragma once

namespace engine {

enum class Ease {
    Unset,  // the service's default ease (TweenSettings::defaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // The eased value at t (0..1; values outside are clamped). Every curve gives 0 at 0 and 1 at 1;
    // Back and Elastic leave 0..1 in between. `overshoot` is the Back overshoot or the Elastic
    // amplitude; `period` is the Elastic period (0: the curve's usual period).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

private:
    static float Back(Ease ease, float t, float s);
    static float Elastic(Ease ease, float t, float amplitude, float period);
    static float BounceOut(float t);
};

}  // namespace engine
