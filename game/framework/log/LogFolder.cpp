// Pruning of the log folder: the newest files by last write stay, the name breaking ties.
#include "framework/log/LogFolder.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace {
// Lists the log files beside the current one, sorts them newest first and removes the tail. File
// system calls report through error codes, so a file that cannot be handled does not end the
// pruning.
struct LogFile {
    fs::path path;
    fs::file_time_type written;
};

bool Newer(const LogFile& a, const LogFile& b) {
    if (a.written != b.written) return a.written > b.written;
    return a.path.filename() > b.path.filename();
}

// The log files other than `current`; entries that vanish or cannot be examined are left out.
std::vector<LogFile> OtherLogFiles(const std::string& folder, const fs::path& current) {
    std::vector<LogFile> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // Only file names are compared, so the current file may be given with or without its
        // folder.
        if (!LogFolder::IsLogFileName(path.filename().string()) || path.filename() == current.filename())
            continue;
        // Kept apart from ec, which ends the loop: one unreadable entry is merely skipped.
        std::error_code entryEc;
        if (!it->is_regular_file(entryEc) || entryEc) continue;
        const fs::file_time_type written = it->last_write_time(entryEc);
        if (!entryEc) found.push_back({path, written});
    }
    if (ec) engine::Log::Warning("log folder: cannot list " + folder + ": " + ec.message());
    return found;
}
}  // namespace

bool LogFolder::IsLogFileName(const std::string& name) {
    constexpr std::string_view kPrefix = "log_", kSuffix = ".txt";
    // Strictly longer than the 8 characters of prefix and suffix: log_.txt is refused, log_1.txt
    // accepted.
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

size_t LogFolder::PruneOldLogs(const std::string& folder, const std::string& current, size_t keep) {
    std::vector<LogFile> others = OtherLogFiles(folder, fs::path(current));
    // The current file takes one place: keep = 10 leaves 9 others, so of 12 others indexes 9 to 11
    // go. With keep = 0 the current file still stays.
    const size_t keepOthers = keep > 0 ? keep - 1 : 0;
    if (others.size() <= keepOthers) return 0;
    std::sort(others.begin(), others.end(), Newer);
    size_t removed = 0;
    for (size_t i = keepOthers; i < others.size(); ++i) {
        std::error_code ec;
        // A file already gone gives false without an error, so it is neither counted nor logged.
        if (fs::remove(others[i].path, ec)) {
            ++removed;
        } else if (ec) {
            engine::Log::Warning("log folder: cannot remove " + others[i].path.string() + ": " +
                                 ec.message());
        }
    }
    return removed;
}
