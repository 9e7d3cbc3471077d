// Logging start-up.
#include "framework/log/LogUtilHelper.h"

#include "engine/log/CrashReporter.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/StateReset.h"
#include "engine/store/Files.h"
#include "framework/log/LogFolder.h"
#include "framework/log/LogUtil.h"

namespace {
// Starts logging at most once between resets and takes it down again. InitLogUtil sets the
// options, opens a time-stamped file when writing is on, and registers the agent's callback at the
// end; Reset closes that file, restores the defaults and clears the guard so that a later start
// runs in full. The options and the output belong to LogUtil and are shared by the whole process.
// Initialising this constant is what hands Reset to the state reset.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&LogUtilHelper::Reset);
}  // namespace

// The count is part of the type here and in the header, so adding a row means raising it in both.
const std::array<LogTag, 12> LogUtilHelper::logTag = {{
    {LogType::Default, "Default", "gray", 16},
    {LogType::UI, "UI", "yellow", 16},
    {LogType::Net, "Net", "orange", 16},
    {LogType::Skill, "Skill", "gray", 16},
    {LogType::Sync, "Sync", "gray", 16},
    {LogType::Battle, "Battle", "brown", 16},
    {LogType::Res, "Res", "yellow", 16},
    {LogType::Pay, "Pay", "yellow", 16},
    {LogType::SceneObjectCreate, "SceneObjectCreate", "yellow", 16},
    {LogType::Update, "Update", "red", 16},
    {LogType::Match, "Match", "orange", 16},
    {LogType::AI, "AI", "lightblue", 16},
}};

void LogUtilHelper::InitLogUtil(bool enableWriteLog) {
    if (_inited) return;
    // Set before the work starts, so a second call returns at once even while start-up is still
    // under way; only Reset clears it.
    _inited = true;
    LogUtil::sEnableWriteLog = false;
    engine::CrashReporter::SetDebugMode(false);
    LogUtil::sEnableWriteLog = enableWriteLog;
    engine::CrashReporter::Init("");
    engine::CrashReporter::EnableExceptionHandler(true);
    LogUtil::sEnableFilter = true;
    LogUtil::sEnableStackTrace = true;
    LogUtil::sEnableLimitWrite = true;
    LogUtil::sEnableFrameCount = false;
    LogUtil::sEnableTime = false;
    const std::string stamp = LogUtil::GetCurrentDateTimeToString();
    if (enableWriteLog) {
        const std::string folder = engine::Application::persistentDataPath() + "/Log";
        // When the folder cannot be made, no output path is set and the rest of start-up still
        // runs.
        if (engine::files::EnsureDirectory(folder)) {
            const std::string path = folder + "/log_" + stamp + ".txt";
            LogUtil::SetOutputPath(path);
            // Old logs are pruned only once the new file has a writer, so a failed open leaves
            // them in place.
            if (LogUtil::HasWriter()) LogFolder::PruneOldLogs(folder, path);
        }
    }
    LogUtil::sLogDelegate = nullptr;
    LogUtil::sEnableLogDelegate = false;
    // Registered last, so a message reaching HandleLog through the agent finds the options, output
    // and delegate already set.
    engine::CrashReporter::RegisterLogCallback(&LogUtil::HandleLog);
}

void LogUtilHelper::Reset() {
    LogUtil::CloseOutput();
    LogUtil::sOutputPath.clear();
    LogUtil::sEnableLimitWrite = false;
    LogUtil::sMaxErrorMsgCount = 256;
    LogUtil::sEnableWriteLog = false;
    LogUtil::sAutoFlush = false;
    LogUtil::sFlushWriteCount = 16;
    LogUtil::sEncoding = "UTF-8";
    LogUtil::sEnableTime = false;
    LogUtil::sEnableFrameCount = false;
    LogUtil::sEnableStackTrace = true;
    LogUtil::sEnableLogDelegate = false;
    LogUtil::sCurWriteCount = 0;
    LogUtil::sTotalWriteCount = 0;
    LogUtil::sLogFilter.clear();
    LogUtil::sLogDelegate = nullptr;
    LogUtil::sEnableFilter = false;
    _inited = false;
}

void LogUtilHelper::FlushLogUtil() { LogUtil::FlushOutput(); }

// Leaves the guard set: after this, InitLogUtil does not open a file again until Reset has run.
void LogUtilHelper::CloseLogUtil() {
    LogUtil::sEnableTime = false;
    LogUtil::sEnableFrameCount = false;
    LogUtil::CloseOutput();
}

void LogUtilHelper::ReportException(std::string_view exception, std::string_view extra) {
    engine::CrashReporter::ReportException(exception, extra, "");
}

void LogUtilHelper::ReportException(std::string_view error, std::string_view issue, std::string_view stack) {
    engine::CrashReporter::ReportException(error, issue, stack);
}

void LogUtilHelper::PrintLog(int severity, std::string_view text) { engine::CrashReporter::PrintLog(severity, text); }
