// The build list (build.json).
#include "FuzzInput.h"
#include "platform/content/BuildList.h"

// The parse result is dropped, so rejected input also ends as a normal run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hb::parseBuildList(hb::fuzz::text(data, size), "build.json");
    return 0;
}
