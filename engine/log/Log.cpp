// Log fan-out and stack traces (glibc backtrace with demangled names).
#include "engine/log/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

namespace {
// Sends each message to the console and to the registered listeners, all kept in one
// function-local state. Write echoes to stderr if the rank reaches the threshold, then captures
// the text and stack trace once and calls the listeners in turn while the dispatching flag is set.
// AssertFailed takes the same route before it aborts.
struct ListenerEntry {
    int id;
    Log::Listener fn;
};

struct LogState {
    std::vector<ListenerEntry> listeners;
    int nextId = 1;
    bool dispatching = false;
    int consoleRank = 1;  // warnings and errors
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// The enum's own values do not follow severity (Error is 0, Log is 3), so the threshold compares
// these ranks. Assert and Exception share rank 2 with Error.
int Rank(LogType type) {
    switch (type) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        default: return 2;
    }
}

const char* Label(LogType type) {
    switch (type) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Exception: return "exception";
    }
    return "log";
}

std::string Demangle(const char* symbol) {
    // glibc form: "binary(mangled+0x1f) [0xaddr]"
    std::string s(symbol);
    auto open = s.find('(');
    // The search starts at the parenthesis, so a plus sign in the binary's path is not taken for
    // the offset.
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "app(+0x1f)", has the plus right after the
    // parenthesis and is returned as it came.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence the free deleter. A plain C name such as main
    // gives a non-zero status and is returned undemangled.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : mangled;
}
}  // namespace

void Log::Write(LogType type, std::string_view message) {
    LogState& st = State();
    if (st.consoleEnabled && Rank(type) >= st.consoleRank) {
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(message.size()), message.data());
    }
    // A message logged from inside a listener ends here, after its console echo. With no listeners
    // the cost of a stack trace is saved.
    if (st.dispatching || st.listeners.empty()) return;
    st.dispatching = true;
    std::string text(message);
    // Leaves out CurrentStackTrace and Write, the two innermost frames when neither is inlined.
    std::string stack = CurrentStackTrace(2);
    // Walk by index: a listener may add or remove listeners.
    for (size_t i = 0; i < st.listeners.size(); ++i) {
        // A copy, because the listener may change the vector while it runs and so move or destroy
        // its own entry.
        Listener fn = st.listeners[i].fn;
        if (fn) fn(text, stack, type);
    }
    st.dispatching = false;
}

int Log::AddListener(Listener listener) {
    LogState& st = State();
    st.listeners.push_back({st.nextId, std::move(listener)});
    // Ids start at 1 and are not reused, so a caller can keep 0 for "no listener".
    return st.nextId++;
}

void Log::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

void Log::SetConsoleLevel(LogType minimum) { State().consoleRank = Rank(minimum); }

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

std::string Log::CurrentStackTrace(int skip) {
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    if (symbols == nullptr) return out;
    for (int i = skip; i < count; ++i) {
        if (!out.empty()) out += '\n';
        out += Demangle(symbols[i]);
    }
    // The array and its strings are one allocation, so a single free releases both.
    std::free(symbols);
    return out;
}

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text = std::string("assertion failed: ") + condition + " (" + file + ":" + std::to_string(line) +
                       "): " + std::string(message);
    Log::Write(LogType::Assert, text);
    // Printed directly as well, so the text reaches stderr even when the console echo is off.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace engine
