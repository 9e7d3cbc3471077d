// An appending UTF-8 text writer (the log file): buffered, with optional auto-flush. Text is written
// byte for byte, no BOM, lines end in '\n'. Failures answer false and log a warning; nothing throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class TextFileWriter {
public:
    static constexpr size_t kDefaultBufferSize = 16 * 1024;

    explicit TextFileWriter(size_t bufferSize = kDefaultBufferSize);
    ~TextFileWriter();  // closes, writing out what is buffered
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Opens `path`, creating it and any missing parent folders; append=false empties it first.
    // A file already open is closed first. False when the file cannot be opened.
    bool Open(const std::string& path, bool append = true);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Text reaches the file at Flush/Close, when the buffer fills, or after every call with auto-flush.
    // False when not open or when a write to the file failed (the text is then dropped).
    bool Write(std::string_view text);
    bool WriteLine(std::string_view text);
    // Hands the buffer to the operating system: it then survives a crash of the game, though not a
    // power loss (no fsync; the log must stay cheap).
    bool Flush();
    // Flushes and closes; true when nothing was lost. Closing a closed writer answers true.
    bool Close();

    void SetAutoFlush(bool enabled) { autoFlush_ = enabled; }
    bool autoFlush() const { return autoFlush_; }

private:
    bool Append(std::string_view text);
    bool Succeeded();
    bool Failed(int error);  // answers false; warns once per run of failures

    std::string path_;
    std::string buffer_;  // capacity reserved once; never grows past bufferSize_
    size_t bufferSize_;
    int fd_ = -1;
    bool autoFlush_ = false;
    bool failureReported_ = false;  // one warning per run of failures, not one per line
};

}  // namespace engine
