// Start-up of the logging: the crash-report agent, the logging options, the log file in the data
// folder's "Log" (the newest LogFolder::kKeptLogFiles kept), and the agent's callback into the writer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/log/LogTag.h"

class LogUtilHelper {
public:
    // Once per run; later calls do nothing.
    static void InitLogUtil(bool enableWriteLog);
    // The log file closed and every logging option back to its default, so the next InitLogUtil runs
    // again (the process-wide state reset calls it).
    static void Reset();
    static void FlushLogUtil();
    static void CloseLogUtil();
    static std::string GetPrefsKey(std::string_view tagName) { return "LogFilter_" + std::string(tagName); }
    static void ReportException(std::string_view exception, std::string_view extra);
    static void ReportException(std::string_view error, std::string_view issue, std::string_view stack);
    static void PrintLog(int severity, std::string_view text);

    static bool IsInited() { return _inited; }
    static const std::array<LogTag, 12> logTag;

private:
    static inline bool _inited = false;
};
