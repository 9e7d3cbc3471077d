// The engine log: every message goes to the console and to the registered listeners with its stack
// trace and type (the crash-report shim and the game's log file subscribe here).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message) { Write(LogType::Exception, message); }
    static void Write(LogType type, std::string_view message);

    // Listeners are called in order of registration; a message logged from inside a listener reaches
    // the console only, so a listener cannot recurse into itself.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Messages of at least this severity are echoed to stderr (Log < Warning < Error).
    static void SetConsoleLevel(LogType minimum);
    // Off: nothing is echoed to stderr, whatever its severity (fuzzing runs); listeners still hear all.
    static void SetConsoleEnabled(bool enabled);

    // The current call stack as text, one frame a line, without the innermost `skip` frames.
    static std::string CurrentStackTrace(int skip = 1);
};

// Programmer errors: log the message with its stack trace and stop.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                   \
    do {                                                                           \
        if (!(cond)) ::engine::AssertFailed(#cond, (msg), __FILE__, __LINE__);     \
    } while (0)
