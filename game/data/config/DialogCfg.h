// A row of the dialog table: one line of a dialog; a row with ID <= 0 continues the dialog above.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct DialogCfg {
    int32_t ID = 0;
    std::string Content;
    float WaitTime = 0.0f;  // 0 or less: shown until tapped
};
ENGINE_FIELDS(DialogCfg, ID, Content, WaitTime)
