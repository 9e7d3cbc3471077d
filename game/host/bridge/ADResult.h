// The host's answer about one advertisement: its status and, when the host sent one, an error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ADResult {
    int32_t status = 0;
    std::optional<std::string> err;
};
