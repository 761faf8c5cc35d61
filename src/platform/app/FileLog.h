#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace hb {

/// Appends lines to a file, collapsing runs of the same line ("60" every frame) into one line with a count, and
/// keeping the file under `maxBytes` by starting over in a fresh file (the previous one is kept as FILE.1).
class FileLog : public LogSink {
public:
    FileLog(std::filesystem::path file, std::size_t maxBytes = 1 << 20);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void write(LogLevel level, std::string_view line) override;
    /// Writes out a pending repeat count and flushes.
    void flush();
    bool ok() const { return file_ != nullptr; }
    /// Why the file could not be opened (a pipe, a folder, no permission) when not ok().
    const std::string& problem() const { return problem_; }

private:
    void emit(LogLevel level, std::string_view line);
    void flushRepeats();
    void rotateIfFull();

    std::mutex mutex_;
    std::filesystem::path path_;
    std::string problem_;
    std::size_t maxBytes_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    std::string last_;
    LogLevel lastLevel_ = LogLevel::Info;
    std::size_t repeats_ = 0;
};

}  // namespace hb
