// A replay file from anyone: read, and what was read written again must read back the same.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto replay = hb::decodeReplay(hb::fuzz::text(data, size), error);
    if (!replay) return 0;
    const std::string again = hb::encodeReplay(*replay);
    const auto reread = hb::decodeReplay(again, error);
    if (!reread || hb::encodeReplay(*reread) != again) std::abort();
    return 0;
}
