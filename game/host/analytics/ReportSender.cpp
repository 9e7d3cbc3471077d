// The report of a catalogue entry.
#include "host/analytics/ReportSender.h"

#include "host/bridge/SDKManager.h"

// Reduces a catalogue entry to the texts of one report and passes them on with an empty argument
// list, so the value is sent unformatted; ReportValue returns a reference into its arguments,
// which must outlive its use.
const std::string& ReportSender::ReportValue(const Sender& sender, bool bTop, const std::string& extraParam) {
    if (bTop) return sender.msg.lv3e;
    if (!sender.msg.lv3c.empty()) return sender.msg.lv3c;
    return extraParam;
}

void ReportSender::SendReport(const Sender& sender, bool bTop, const std::string& extraParam) {
    SDKManager::Instance().ReportEvent(sender.msg.lv1e, sender.msg.lv2e,
                                       ReportValue(sender, bTop, extraParam), bTop, ObjectArray());
}
