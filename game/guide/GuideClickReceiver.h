// The click handler a guide step adds to its touch target (and to the walkers of a soliciting step):
// it reports the guide's id and does not consult the tutorial's touch filter.
// Deliberate: the click is taken at the release that makes it, before the click handlers run, so a
// button whose own click hides it (the set-out bubble) still completes the step.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/EventHandlers.h"
#include "framework/core/PBehaviour.h"

class GuideClickReceiver : public PBehaviour, public engine::IPointerClickHandler, public engine::IPointerUpHandler {
public:
    int32_t ID() const { return mID; }
    void SetID(int32_t id) { mID = id; }
    std::function<void(int32_t)> onClick;

    void OnPointerUp(engine::PointerEventData& e) override;
    // The click itself was taken at its release.
    void OnPointerClick(engine::PointerEventData& /*e*/) override {}

private:
    int32_t mID = 0;
};
