// The centre of the visiting stranger on "GuestCenter". Placeholder until the stranger is built: it
// keeps its scene transform and its per-frame tick does nothing yet.
#pragma once

#include "framework/core/LikeCom.h"

class GuestCenter : public LikeCom {
public:
    explicit GuestCenter(engine::Transform* t) : LikeCom(t) {}
};
