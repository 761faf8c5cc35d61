// settings.json, then the settings put into effect (the key table takes what was bound).
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/app/GameSettings.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Settings are put into effect in a running game: its engine holds the look, the keys and the quality they set.
    static hb::Engine engine;
    std::vector<std::string> problems;
    if (const auto settings = hb::GameSettings::fromText(hb::fuzz::text(data, size), problems)) settings->apply();
    return 0;
}
