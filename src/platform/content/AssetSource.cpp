/*
 * Reads whole files beneath one folder and names them for messages; a file that cannot be read
 * comes back as nullopt.
 */
#include "platform/content/AssetSource.h"

#include <fstream>
#include <sstream>

namespace hb {

std::optional<std::string> FolderSource::read(const std::string& relative) const {
    const auto file = folder_ / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string FolderSource::displayName(const std::string& relative) const {
    const auto file = (folder_ / relative).lexically_normal();
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    if (!ec) {
        const auto near = std::filesystem::absolute(file, ec).lexically_proximate(here);
        // From /game, /game/assets/a.json becomes assets/a.json, while /data/a.json becomes
        // ../data/a.json and is shown absolute instead.
        if (!ec && !near.empty() && *near.begin() != "..") return near.string();
    }
    const auto whole = std::filesystem::absolute(file, ec);
    return ec ? file.string() : whole.string();
}

}  // namespace hb
