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
void WarnErrno(std::string_view what, const std::string& path) {
    Log::Warning("files: " + std::string(what) + " " + path + ": " + std::strerror(errno));
}

std::string ParentFolder(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Writes and fsyncs a fresh temporary file; on any failure the partial file is removed.
bool WriteSyncedFile(const std::string& path, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        WarnErrno("cannot create", path);
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) WarnErrno("cannot write", path);
    if (ok && ::fsync(fd) != 0) {
        WarnErrno("cannot sync", path);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        WarnErrno("cannot close", path);
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}
}  // namespace

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) {
        Log::Warning("files: cannot create a folder with an empty name");
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Log::Warning("files: cannot create the folder " + path + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, std::string* why) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        if (why) *why = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            out.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            ::close(fd);
            return ReadResult::Ok;
        } else if (errno != EINTR) {
            break;  // a folder in the file's place lands here (EISDIR)
        }
    }
    if (why) *why = std::strerror(errno);
    ::close(fd);
    out.clear();
    return ReadResult::Failed;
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

bool WriteFileAtomic(const std::string& path, std::string_view content) {
    const std::string folder = ParentFolder(path);
    if (!EnsureDirectory(folder)) return false;
    const std::string temp = path + ".tmp";
    if (!WriteSyncedFile(temp, content)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WarnErrno("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already whole and in place; a failed folder sync only weakens power-loss safety.
    return SyncDirectory(folder);
}

}  // namespace engine::files
