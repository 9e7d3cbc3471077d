// Requests over the attached host activity.
#include "host/bridge/AndroidImp.h"

#include "engine/host/HostBridge.h"
#include "engine/host/HostMessages.h"

AndroidImp::AndroidImp() : _ajo(engine::HostBridge::CurrentActivity()) {
    // The host answers through engine messages, so their delivery must run.
    engine::HostMessages::EnsureDelivery();
}

void AndroidImp::request(const std::string& json) {
    if (_ajo) _ajo->Call("request", json);
}

std::string AndroidImp::getConfig(int32_t type) {
    return _ajo ? _ajo->CallString("getConfig", type) : std::string();
}
