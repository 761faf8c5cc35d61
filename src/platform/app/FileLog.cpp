/*
 * Writes a line at once the first time and only counts its immediate repeats, until a different
 * line or a flush puts the count in the file. The public calls take the lock; the private helpers
 * rely on it being held and must not lock again.
 */
#include "platform/app/FileLog.h"

#include <system_error>

#include "platform/core/RegularFile.h"

namespace hb {

FileLog::FileLog(std::filesystem::path file, std::size_t maxBytes) : path_(std::move(file)), maxBytes_(maxBytes) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = openRegularToAppend(path_, false, problem_);
    if (file_) size_ = static_cast<std::size_t>(std::ftell(file_));
}

FileLog::~FileLog() {
    flush();
    if (file_) std::fclose(file_);
}

void FileLog::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // The level must match too. Five equal lines give one line and "repeated 4 more times".
    if (line == last_ && level == lastLevel_) {
        repeats_++;
        return;
    }
    flushRepeats();
    emit(level, line);
    last_.assign(line);
    lastLevel_ = level;
}

void FileLog::flush() {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    flushRepeats();
    std::fflush(file_);
}

void FileLog::flushRepeats() {
    if (repeats_ == 0) return;
    const std::string note = "(last line repeated " + std::to_string(repeats_) + " more times)";
    // Cleared before writing, so the count is reported once.
    repeats_ = 0;
    emit(LogLevel::Info, note);
}

void FileLog::emit(LogLevel level, std::string_view line) {
    rotateIfFull();
    // Rotation may have failed to reopen the file.
    if (!file_) return;
    const char* p = logLinePrefix(level);
    size_ += static_cast<std::size_t>(std::fprintf(file_, "%s%.*s\n", p, static_cast<int>(line.size()), line.data()));
}

void FileLog::rotateIfFull() {
    // Tested before each write, so a line is never split between two files.
    if (size_ < maxBytes_) return;
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    file_ = openRegularToAppend(path_, true, problem_);
    size_ = 0;
}

}  // namespace hb
