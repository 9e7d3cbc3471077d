// A receiver of bus events. The bus ignores the answer.
#pragma once

#include "framework/core/PEvent.h"
#include "framework/core/PEventInfo.h"

class IPEventHandler {
public:
    virtual ~IPEventHandler() = default;
    virtual bool OnEvent(PEvent evt, const PEventInfo& info) = 0;
};
