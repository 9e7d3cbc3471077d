// One way of reaching the host: send a request text, ask for a configuration value by number.
#pragma once

#include <cstdint>
#include <string>

class IPlatformImp {
public:
    virtual ~IPlatformImp() = default;
    // Sends one compact JSON request.
    virtual void request(const std::string& json) = 0;
    // The host's text for configuration number `type`; "" when there is none.
    virtual std::string getConfig(int32_t type) = 0;
};
