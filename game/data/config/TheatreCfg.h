// A row of the theatre table: one picture of an accident story; a row with ID <= 0 continues the story above.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct TheatreCfg {
    int32_t ID = 0;
    std::string Name;
    std::string Icon;
    std::vector<std::string> PicRes;
    int32_t CGNo = 0;
    std::string CGRes;
    int32_t CGLayer = 0;
};
ENGINE_FIELDS(TheatreCfg, ID, Name, Icon, PicRes, CGNo, CGRes, CGLayer)
