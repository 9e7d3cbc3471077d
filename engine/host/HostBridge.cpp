// The attached host bridge and its current activity.
#include "engine/host/HostBridge.h"

#include "engine/host/HostMessages.h"

namespace engine {

namespace {
bool gPresent = false;
std::shared_ptr<Activity> gActivity;
}  // namespace

void HostBridge::Attach(std::shared_ptr<Activity> activity) {
    gPresent = true;
    gActivity = std::move(activity);
    // Does nothing while no engine runs: messages sent then stay queued until a later
    // EnsureDelivery finds one.
    HostMessages::EnsureDelivery();
}

// A delivery hook already added stays, so queued messages still go out afterwards.
void HostBridge::Detach() {
    gPresent = false;
    gActivity.reset();
}

bool HostBridge::IsPresent() {
    return gPresent;
}

std::shared_ptr<Activity> HostBridge::CurrentActivity() {
    return gActivity;
}

}  // namespace engine
