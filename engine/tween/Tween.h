// Handle of one tween (or of a sequence seen as a tween): chain its settings, control it, ask its state.
#pragma once

#include "engine/tween/TweenSetters.h"

namespace engine {

class Tween : public TweenSetters<Tween> {
public:
    Tween() = default;
    Tween(const TweenHandle& handle) : TweenSetters<Tween>(handle.ref()) {}
};

}  // namespace engine
