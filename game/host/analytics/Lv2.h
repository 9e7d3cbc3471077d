// A two-level catalogue entry: its report carries the detail text its caller formatted.
#pragma once

#include <string>

#include "host/analytics/Sender.h"

class Lv2 : public Sender {
public:
    Lv2(std::string lv1e, std::string lv2e, std::string lv1c, std::string lv2c)
        : Sender(Msg{std::move(lv1e), std::move(lv1c), std::move(lv2e), std::move(lv2c), {}, {}}) {}
};
