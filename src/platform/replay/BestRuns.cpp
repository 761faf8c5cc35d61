/*
 * Locates and reads a level's stored best run, giving nothing when it cannot be followed.
 * Unreadable and damaged files are logged as warnings, while a missing file, another build's
 * replay or an empty track is passed over silently.
 */
#include "platform/replay/BestRuns.h"

#include <string>

#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/replay/BuildIdentity.h"

namespace hb {

std::filesystem::path BestRuns::file(int level) {
    return cacheDir() / "best-runs" / ("level-" + std::to_string(level) + ".hbr");
}

std::optional<Replay> BestRuns::read(int level) {
    const std::filesystem::path path = file(level);
    const FileText text = readRegularFile(path);
    if (text.status == FileText::Status::Missing) return std::nullopt;
    if (text.status != FileText::Status::Read) {
        Log::warning("No ghost for level " + std::to_string(level) + ": " + text.reason);
        return std::nullopt;
    }
    std::string error;
    // The build is compared after the whole file has been decoded, so a damaged replay from
    // another build is still reported as damaged.
    auto replay = decodeReplay(text.text, error);
    if (!replay) {
        Log::warning("No ghost for level " + std::to_string(level) + ": " + path.string() + " is damaged: " + error);
        return std::nullopt;
    }
    // Another build plays the level differently; its best run is not this game's to show.
    if (replay->build != buildIdentity() || replay->track.empty()) return std::nullopt;
    return replay;
}

}  // namespace hb
