// The crash-report agent: started once, it forwards every message of the engine log to one callback
// (message, stack trace, type), reports exceptions, prints lines, and with its exception handler on it
// turns an uncaught exception into an Exception message before the process ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

class CrashReporter {
public:
    using LogCallback = Log::Listener;

    static void SetDebugMode(bool on);
    static void Init(std::string_view appId);
    static void EnableExceptionHandler(bool on);
    static void RegisterLogCallback(LogCallback callback);
    static void ReportException(std::string_view name, std::string_view reason, std::string_view stack);
    static void PrintLog(int severity, std::string_view text);

    static bool IsInitialized();
    static bool IsDebugMode();
    static const std::string& AppId();
};

}  // namespace engine
