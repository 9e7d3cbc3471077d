// The payload of the listener's init-failure handler.
#pragma once

#include <string>

struct ErrorMsg {
    std::string errMsg;
};
