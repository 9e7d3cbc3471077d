// The labels of one analytics catalogue entry: per level an English identifier (e) and a Chinese
// label (c). A two-level entry leaves level 3 empty.
#pragma once

#include <string>

struct Msg {
    std::string lv1e;
    std::string lv1c;
    std::string lv2e;
    std::string lv2c;
    std::string lv3e;
    std::string lv3c;
};
