// Collects what is logged while it lives, so tests can check that damage is reported exactly once:
// warnings and errors each in their own list, and every line with its type in the order logged.
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

struct LogLine {
    engine::LogType type;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
            lines.push_back({type, message});
            if (type == engine::LogType::Warning) warnings.push_back(message);
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<LogLine> lines;

private:
    int id_ = 0;
};

}  // namespace testsupport
