// A report record of an event id and its text fields. Nothing builds or sends one yet.
#pragma once

#include <string>

#include "engine/serial/OrderedMap.h"

struct ReportNode {
    std::string eventId;
    engine::OrderedMap<std::string, std::string> map;
};
