// Clears the press under way in a pointer record so the event system delivers no click, up or drag end.
#pragma once

#include "engine/ui/PointerEventData.h"

inline void ResetPointerPress(engine::PointerEventData& e) {
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.eligibleForClick = false;
    e.pointerDrag.Reset();
    e.pointerEnter.Reset();
}
