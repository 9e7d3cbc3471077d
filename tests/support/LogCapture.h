// Collects the warnings logged while it lives, so tests can check that damage is reported exactly once.
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(message);
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;

private:
    int id_ = 0;
};

}  // namespace testsupport
