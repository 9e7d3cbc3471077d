// The host bridge of a build embedded in a host application: requests become calls of the activity's
// "request" and "getConfig". Without a current activity every request is dropped and every query
// answers "".
#pragma once

#include <memory>

#include "engine/host/Activity.h"
#include "host/bridge/IPlatformImp.h"

class AndroidImp : public IPlatformImp {
public:
    // Takes the bridge's current activity (none when the host provides none).
    AndroidImp();

    void request(const std::string& json) override;
    std::string getConfig(int32_t type) override;

    bool HasActivity() const { return _ajo != nullptr; }

private:
    std::shared_ptr<engine::Activity> _ajo;
};
