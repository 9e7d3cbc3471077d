// A three-level catalogue entry: its report carries its Chinese level-3 label.
#pragma once

#include <string>

#include "host/analytics/Sender.h"

class Lv3 : public Sender {
public:
    Lv3(std::string lv1e, std::string lv2e, std::string lv3e, std::string lv1c, std::string lv2c,
        std::string lv3c)
        : Sender(Msg{std::move(lv1e), std::move(lv1c), std::move(lv2e), std::move(lv2c), std::move(lv3e),
                     std::move(lv3c)}) {}
};
