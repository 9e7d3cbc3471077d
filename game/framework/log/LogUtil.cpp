// Error lines and the log-file writer. Write, flush and close failures go to the console and are dropped.
#include "framework/log/LogUtil.h"

#include <cstdio>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

namespace {
// Builds the text of error lines and copies log messages into one shared file writer.
// SetOutputPath opens the writer, HandleLog writes to it and counts messages towards the next
// flush, and CloseOutput ends it. The writer's own failures go straight to stderr, because an
// engine log message could come back into HandleLog.
void Console(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

int64_t NowUnixSeconds() {
    int64_t ms = engine::Engine::HasInstance() ? engine::Engine::Instance().clock().UnixMillis()
                                               : engine::SystemClock().UnixMillis();
    return ms / 1000;
}
}  // namespace

engine::TextFileWriter& LogUtil::sStreamWriter() {
    // Built on first use, so it is ready whatever the order of static initialization.
    static engine::TextFileWriter writer;
    return writer;
}

std::string LogUtil::BuildLine(const int* tag, const std::string& message) {
    std::string line;
    line.reserve(message.size() + 16);
    if (sEnableTime) {
        line += engine::Format("[Time:{0}] ", engine::DateTime::LocalFromUnix(NowUnixSeconds()).ToIsoString());
    }
    if (sEnableFrameCount && engine::Engine::HasInstance()) {
        line += engine::Format("[Frame:{0}] ", engine::Time::frameCount());
    }
    if (tag) {
        auto it = sLogFilter.find(*tag);
        const bool known = it != sLogFilter.end();
        // The filter switch only adds the tag's name; it drops no line.
        if (known && sEnableFilter) line += engine::Format("{0} : ", it->second.tagName);
        const std::string color = known ? it->second.tagColor : std::string();
        const int size = known ? it->second.tagSize : 0;
        line += engine::Format("<color={0}><size={1}>{2}</size></color> ", color, size, message);
    } else {
        line += message;
    }
    if (sEnableStackTrace) line += "\n" + engine::Log::CurrentStackTrace(3);
    return line;
}

void LogUtil::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (!sEnableWriteLog || !sStreamWriter().IsOpen()) return;
    // With the limit on, the 257th message is dropped here, before the delegate could see it.
    if (sEnableLimitWrite && sTotalWriteCount >= sMaxErrorMsgCount) return;
    const bool isError = type == engine::LogType::Error || type == engine::LogType::Exception;
    if (isError && sEnableLogDelegate && sLogDelegate) sLogDelegate(message);
    bool ok = sStreamWriter().WriteLine(message);
    if (ok && isError) ok = sStreamWriter().WriteLine(stackTrace);
    if (!ok) Console("log file: write failed: " + sOutputPath);
    // Counts messages, not lines: an error writes two lines but adds one, and a failed write
    // counts too.
    ++sCurWriteCount;
    if (sEnableLimitWrite) ++sTotalWriteCount;
    // An exception is usually the last thing a run says: put it on disk at once.
    const bool flushNow = type == engine::LogType::Exception || sCurWriteCount >= sFlushWriteCount;
    // Otherwise the 16th message since the last flush triggers one, which sets the count back to
    // 0.
    if (!sAutoFlush && flushNow) FlushOutput();
}

void LogUtil::SetOutputPath(const std::string& path, const std::string& encoding, bool autoFlush) {
    sEncoding = encoding;
    sOutputPath = path;
    // The path is remembered, but no file is opened while writing is off. Turning writing on later
    // does not open it either, so EnableWriteLog(true) has to come before this call.
    if (!sEnableWriteLog) return;
    if (path.empty()) return;
    if (!sStreamWriter().Open(path, true)) {
        Console("log file: cannot open " + path);
        return;
    }
    sAutoFlush = autoFlush;
    sStreamWriter().SetAutoFlush(autoFlush);
}

void LogUtil::FlushOutput() {
    if (sEnableWriteLog && sStreamWriter().IsOpen() && !sStreamWriter().Flush()) {
        Console("log file: flush failed: " + sOutputPath);
    }
    // Reset even when the flush fails or no file is open, so the next attempt comes after another
    // full batch.
    sCurWriteCount = 0;
}

void LogUtil::CloseOutput() {
    if (sStreamWriter().IsOpen() && !sStreamWriter().Close()) Console("log file: close failed: " + sOutputPath);
}

std::string LogUtil::GetCurrentDateTimeToString() {
    return DateTimeToString(engine::DateTime::LocalFromUnix(NowUnixSeconds()));
}

std::string LogUtil::DateTimeToString(const engine::DateTime& dt) {
    std::string text = dt.ToString();
    for (char& c : text) {
        // Makes the text usable in a file name: 2024/1/2 03:04:05 would become 2024_1_2_03_04_05.
        if (c == '/' || c == ' ' || c == ':') c = '_';
    }
    return text;
}
