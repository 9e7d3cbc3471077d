// The game's error log and the log file. LogError builds an error line (message, then the call stack)
// for the engine's error log; HandleLog copies every engine message into the log file, at most 256 a
// run, written to disk every 16 messages.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/runtime/DateTime.h"
#include "engine/store/TextFileWriter.h"
#include "engine/text/Format.h"
#include "framework/log/LogTag.h"

// All state is static, so the whole process shares one log file and one set of switches. LogError
// fills the format, has BuildLine add the enabled parts and passes the result to the engine's
// error log. It does not touch the file itself; that is HandleLog's work, which needs writing
// enabled and a file opened by SetOutputPath.
class LogUtil {
public:
    using TextCallback = std::function<void(const std::string&)>;

    template <class... Args>
    static void LogError(std::string_view format, const Args&... args) {
        // A null tag leaves the message without name, colour or size markup.
        engine::Log::Error(BuildLine(nullptr, Fill(format, args...)));
    }
    template <class... Args>
    static void LogError(int tag, std::string_view format, const Args&... args) {
        // An int as first argument selects this overload; the tag is looked up in sLogFilter by
        // that id.
        engine::Log::Error(BuildLine(&tag, Fill(format, args...)));
    }

    static void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    static void SetOutputPath(const std::string& path) { SetOutputPath(path, "UTF-8", false); }
    static void SetOutputPath(const std::string& path, const std::string& encoding, bool autoFlush);
    static void FlushOutput();
    static void CloseOutput();

    static std::string GetCurrentDateTimeToString();
    static std::string DateTimeToString(const engine::DateTime& dt);

    static void EnableWriteLog(bool on) { sEnableWriteLog = on; }
    static void EnableTime(bool on) { sEnableTime = on; }
    static void EnableFrameCount(bool on) { sEnableFrameCount = on; }
    static void EnableStackTrace(bool on) { sEnableStackTrace = on; }
    static void EnableLimitWrite(bool on) { sEnableLimitWrite = on; }
    // Setting the callback is not enough: it is called only after EnableLogDelegate(true), and
    // only for errors and exceptions that HandleLog lets through.
    static void LogDelegate(TextCallback cb) { sLogDelegate = std::move(cb); }
    static void EnableLogDelegate(bool on) { sEnableLogDelegate = on; }
    static void SetEnableFilter(bool on) { sEnableFilter = on; }
    static bool EnableFilter() { return sEnableFilter; }

    static const std::string& OutputPath() { return sOutputPath; }
    static bool HasWriter() { return sStreamWriter().IsOpen(); }
    // Messages since the last flush, not since the start of the run.
    static int CurWriteCount() { return sCurWriteCount; }
    // Stands still while the write limit is off, so it is no total of all messages written.
    static int TotalWriteCount() { return sTotalWriteCount; }

private:
    friend class LogUtilHelper;

    template <class... Args>
    static std::string Fill(std::string_view format, const Args&... args) {
        // Without arguments the format is used as it stands, braces untouched.
        if constexpr (sizeof...(Args) == 0) {
            // A message such as "{0} items" logged without arguments keeps its braces.
            return std::string(format);
        } else {
            return engine::Format(format, args...);
        }
    }
    static std::string BuildLine(const int* tag, const std::string& message);

    static inline std::string sOutputPath;
    static engine::TextFileWriter& sStreamWriter();
    // Off at the start, so the cap below applies only after EnableLimitWrite(true).
    static inline bool sEnableLimitWrite = false;
    // Compared with the count of all messages, plain ones included, not just errors.
    static inline int sMaxErrorMsgCount = 256;
    static inline bool sEnableWriteLog = false;
    // When true, HandleLog leaves flushing to the writer and never calls FlushOutput itself.
    static inline bool sAutoFlush = false;
    static inline int sFlushWriteCount = 16;
    static inline std::string sEncoding = "UTF-8";
    static inline bool sEnableTime = false;
    static inline bool sEnableFrameCount = false;
    // The one line part that is on from the start: each LogError carries its call stack unless
    // this is turned off.
    static inline bool sEnableStackTrace = true;
    static inline bool sEnableLogDelegate = false;
    static inline int sCurWriteCount = 0;
    static inline int sTotalWriteCount = 0;
    static inline std::map<int, LogTag> sLogFilter;
    static inline TextCallback sLogDelegate;
    static inline bool sEnableFilter = false;
};
