// The engine's link to a host application. A build embedded in a host (or a test) attaches the bridge,
// possibly without a current activity, as on a device whose host provides none; a plain desktop or
// headless build never attaches it. Main thread only.
#pragma once

#include <memory>

#include "engine/host/Activity.h"

namespace engine {

class HostBridge {
public:
    // Marks the bridge present with `activity` as the current activity (null: none) and starts the
    // delivery of the host's messages on the running engine.
    static void Attach(std::shared_ptr<Activity> activity);
    static void Detach();

    static bool IsPresent();
    // The current activity, or null when the bridge is absent or the host provides none.
    static std::shared_ptr<Activity> CurrentActivity();
};

}  // namespace engine
