/*
 * Reads files of one assets folder under a size cap and turns each failed status into a phrase
 * that callers put after the file's name, as in "assets/build.json: cannot be read".
 */
#include "platform/content/AssetSource.h"

#include "platform/core/RegularFile.h"

namespace hb {

std::optional<std::string> FolderSource::read(const std::string& relative, std::string& problem) const {
    FileText file = readRegularFile(folder_ / relative, kMaxFileBytes);
    switch (file.status) {
        case FileText::Status::Read: return std::move(file.text);
        case FileText::Status::Missing: problem = "cannot be read"; break;
        case FileText::Status::NotARegularFile: problem = "is " + file.reason + ", not a file"; break;
        case FileText::Status::TooBig: problem = "is " + file.reason; break;
        case FileText::Status::Failed: problem = "cannot be read (" + file.reason + ")"; break;
    }
    return std::nullopt;
}

std::string FolderSource::displayName(const std::string& relative) const {
    const auto file = (folder_ / relative).lexically_normal();
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (!ec) {
        // With /game as the working folder, /game/assets/a.json becomes assets/a.json, while
        // /data/a.json becomes ../data/a.json; the leading ".." marks a file outside, which gets
        // its absolute path instead.
        const auto near = std::filesystem::absolute(file, ec).lexically_proximate(here);
        if (!ec && !near.empty() && *near.begin() != "..") return near.string();
    }
    const auto whole = std::filesystem::absolute(file, ec);
    return ec ? file.string() : whole.string();
}

}  // namespace hb
