// The payload of one delivery: who raised the event and its parameters.
#pragma once

#include "framework/core/ObjectArray.h"

struct PEventInfo {
    const void* sender = nullptr;
    ObjectArray param;
};
