// The log folder's upkeep: one log file is written per launch, so the oldest are removed to keep the
// folder from growing without end.
#pragma once

#include <cstddef>
#include <string>

class LogFolder {
public:
    // Log files kept in the folder, the current one included.
    static constexpr size_t kKeptLogFiles = 10;

    // Removes the log files (log_*.txt) of `folder` beyond the newest `keep`, newest by last write, the
    // file `current` always counted among them. Other entries are never touched; failures are logged
    // and skipped. Answers how many files were removed.
    static size_t PruneOldLogs(const std::string& folder, const std::string& current,
                               size_t keep = kKeptLogFiles);

    // Whether a name is one of the game's log file names.
    static bool IsLogFileName(const std::string& name);
};
