/*
 * Runs the installed report writer on request and tells the player, and the log, how it went.
 */
#include "platform/core/BugReport.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"

namespace hb {

void BugReport::ask() {
    if (!writer) {
        PlayerNotice::post("A bug report needs the game in its window.");
        return;
    }
    std::string error;
    const std::filesystem::path folder = writer(error);
    // An empty folder is the failure signal; `error` is read only then.
    const std::string told = folder.empty() ? "The bug report could not be written: " + error
                                            : "Bug report saved in " + folder.string();
    Log::warning(told);
    PlayerNotice::post(told);
}

}  // namespace hb
