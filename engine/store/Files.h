// File-system helpers for the store and the log file: folders, whole-file reads and crash-safe writes.
// Every failure answers false (or an error result) and logs a tagged warning; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::files {

// Creates `path` and any missing parents. True when the folder exists afterwards; false for an empty
// path, a path that names a file, or a folder that cannot be created. The failure's wording also goes
// to `why` (when given), here and in WriteFileAtomic.
bool EnsureDirectory(const std::string& path, std::string* why = nullptr);

// Missing: nothing there (also when a parent is a file). Failed: something there that cannot be read:
// no permission, a symlink loop, or no regular file (a folder, a FIFO, a device). TooLarge: a regular
// file longer than the caller accepts, left unread.
enum class ReadResult { Ok, Missing, Failed, TooLarge };

// Reads the whole regular file into `out` (cleared first; left empty unless Ok). Never blocks on a
// FIFO. Logs nothing: the reason goes to `why` (when given) and the caller words the one warning.
ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string* why = nullptr,
                         size_t maxBytes = SIZE_MAX);

// Replaces `path` with `content` so that a crash at any moment leaves either the old or the new file
// whole: writes `path.tmp` in the same folder, fsyncs it, renames it over `path`, fsyncs the folder.
// True only when every step succeeded; a stale `path.tmp` from an earlier crash is simply overwritten.
bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* why = nullptr);

// Writes all of `data` to the descriptor, retrying short writes and interrupts.
bool WriteAll(int fd, std::string_view data);

// Flushes the folder entry itself, so a rename inside it survives a power loss.
bool SyncDirectory(const std::string& folder);

}  // namespace engine::files
