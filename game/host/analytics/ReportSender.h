// Turns a catalogue entry into one report request: "eventId" is level 1, "key" level 2, and "value"
// the level-3 identifier (bTop), else the Chinese level-3 label, else the caller's detail text.
#pragma once

#include <string>

#include "host/analytics/Sender.h"

class ReportSender {
public:
    static void SendReport(const Sender& sender, bool bTop, const std::string& extraParam);
    // The "value" SendReport sends.
    static const std::string& ReportValue(const Sender& sender, bool bTop, const std::string& extraParam);
};
