// File-system helpers: POSIX calls where durability matters (fsync of file and folder), std::filesystem
// elsewhere, always through error codes so nothing throws.
#include "engine/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::files {

namespace {
// Logs the failure and hands its wording to `why` (when given), for callers that tell the player.
void WarnErrno(std::string_view what, const std::string& path, std::string* why = nullptr) {
    const std::string text = std::string(what) + " " + path + ": " + std::strerror(errno);
    Log::Warning("files: " + text);
    if (why) *why = text;
}

std::string ParentFolder(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Writes and fsyncs a fresh temporary file; on any failure the partial file is removed. Whatever stood
// at the name before (a stale temporary, a FIFO that would block the open, a symlink that would send
// the write elsewhere) is removed first, so the file written is always a new regular one.
bool WriteSyncedFile(const std::string& path, std::string_view content, std::string* why) {
    ::unlink(path.c_str());  // a folder stays, and the exclusive create below then fails
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        WarnErrno("cannot create", path, why);
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) WarnErrno("cannot write", path, why);
    if (ok && ::fsync(fd) != 0) {
        WarnErrno("cannot sync", path, why);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        WarnErrno("cannot close", path, why);
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}
}  // namespace

bool EnsureDirectory(const std::string& path, std::string* why) {
    if (path.empty()) {
        Log::Warning("files: cannot create a folder with an empty name");
        if (why) *why = "cannot create a folder with an empty name";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        const std::string text = "cannot create the folder " + path + (ec ? ": " + ec.message() : "");
        Log::Warning("files: " + text);
        if (why) *why = text;
        return false;
    }
    return true;
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string* why, size_t maxBytes) {
    out.clear();
    // Non-blocking, so a FIFO in the file's place cannot hold the open until a writer comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        if (why) *why = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (why) *why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        if (why)
            *why = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                   " allowed";
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            out.append(chunk, static_cast<size_t>(n));
            if (out.size() > maxBytes) break;  // grew while being read
        } else if (n == 0) {
            ::close(fd);
            return ReadResult::Ok;
        } else if (errno != EINTR) {
            if (why) *why = std::strerror(errno);
            ::close(fd);
            out.clear();
            return ReadResult::Failed;
        }
    }
    if (why) *why = "more than the " + std::to_string(maxBytes) + " bytes allowed";
    ::close(fd);
    out.clear();
    return ReadResult::TooLarge;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // no progress: give up rather than spin
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool SyncDirectory(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        WarnErrno("cannot open the folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) WarnErrno("cannot sync the folder", folder);
    ::close(fd);
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* why) {
    const std::string folder = ParentFolder(path);
    if (!EnsureDirectory(folder, why)) return false;
    const std::string temp = path + ".tmp";
    if (!WriteSyncedFile(temp, content, why)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WarnErrno("cannot replace", path, why);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already whole and in place; a failed folder sync only weakens power-loss safety.
    if (SyncDirectory(folder)) return true;
    if (why) *why = "cannot sync the folder " + folder;
    return false;
}

}  // namespace engine::files
