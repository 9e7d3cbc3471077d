// The agent's state and its terminate handler.
#include "engine/log/CrashReporter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace engine {

namespace {
// Holds one process-wide agent state and ties it to the engine log. RegisterLogCallback subscribes
// a single forwarding listener, so messages reach the callback by way of Log::Write;
// ReportException and the terminate handler use the same path by logging an Exception message.
// Init only records the id and a flag, and the other calls do not depend on it.
struct AgentState {
    bool debug = false;
    bool initialized = false;
    bool handlerOn = false;
    std::string appId;
    int listenerId = 0;
    CrashReporter::LogCallback callback;
};

AgentState& State() {
    static AgentState state;
    return state;
}

std::terminate_handler previousTerminate = nullptr;

// Rethrowing the current exception is how its type is found: a std::exception adds its what(),
// anything else keeps the general text. The message is logged before the abort so that listeners
// still hear it, and a terminate handler must not return.
void OnTerminate() {
    std::string what = "uncaught exception";
    if (auto ex = std::current_exception()) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& e) {
            what = std::string("uncaught exception: ") + e.what();
        } catch (...) {
        }
    }
    Log::Exception(what);
    std::abort();
}

}  // namespace

void CrashReporter::SetDebugMode(bool on) { State().debug = on; }

void CrashReporter::Init(std::string_view appId) {
    AgentState& st = State();
    st.appId = std::string(appId);
    st.initialized = true;
}

void CrashReporter::EnableExceptionHandler(bool on) {
    AgentState& st = State();
    // Enabling twice would store OnTerminate as its own predecessor, and disabling could then no
    // longer restore the earlier handler.
    if (st.handlerOn == on) return;
    st.handlerOn = on;
    if (on) {
        previousTerminate = std::set_terminate(OnTerminate);
    } else {
        std::set_terminate(previousTerminate);
    }
}

void CrashReporter::RegisterLogCallback(LogCallback callback) {
    AgentState& st = State();
    // Log hands out ids from 1, so 0 means nothing is registered yet. Removing the old listener
    // first keeps a second registration from delivering each message twice.
    if (st.listenerId != 0) Log::RemoveListener(st.listenerId);
    st.callback = std::move(callback);
    st.listenerId = Log::AddListener([](const std::string& message, const std::string& stack, LogType type) {
        if (State().callback) State().callback(message, stack, type);
    });
}

void CrashReporter::ReportException(std::string_view name, std::string_view reason, std::string_view stack) {
    std::string text;
    // The 3 covers the colon, the space and the newline.
    text.reserve(name.size() + reason.size() + stack.size() + 3);
    text.append(name).append(": ").append(reason);
    if (!stack.empty()) text.append("\n").append(stack);
    Log::Exception(text);
}

void CrashReporter::PrintLog(int severity, std::string_view text) {
    // Severity 0 and below prints only in debug mode. The length is passed explicitly because a
    // string_view need not end in a null.
    if (State().debug || severity > 0) std::fprintf(stderr, "[agent] %.*s\n", static_cast<int>(text.size()), text.data());
}

bool CrashReporter::IsInitialized() { return State().initialized; }
bool CrashReporter::IsDebugMode() { return State().debug; }
const std::string& CrashReporter::AppId() { return State().appId; }

}  // namespace engine
