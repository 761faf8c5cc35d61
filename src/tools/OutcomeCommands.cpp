// The script's commands for the end of a level: the level-progress keys as one line, so a table of unlock runs reads
// row by row.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "shell/PreferenceKeys.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

/// The level-1 marker, the unlock keys and the start markers, in the order `expect progress` lists them.
std::vector<std::string_view> progressKeys() {
    std::vector<std::string_view> keys{kLevel1Marker};
    keys.insert(keys.end(), kUnlockKeys.begin(), kUnlockKeys.end());
    keys.insert(keys.end(), kStartMarkers.begin(), kStartMarkers.end());
    return keys;
}

HB_SCENARIO_COMMAND("reset-progress", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    for (std::string_view key : progressKeys()) c.store().setInt(key, 0);
});

// Any value but 0 and 1 is shown as KEY=VALUE, so a stray write never hides in the list.
HB_SCENARIO_COMMAND("expect progress", "== \"KEYS\"", [](Context& c, const Args& a) {
    if (!argCount(c, a, 2, 2)) return;
    std::string found;
    for (std::string_view key : progressKeys()) {
        const int value = c.store().getInt(key);
        if (value == 0) continue;
        if (!found.empty()) found += ' ';
        found += key;
        if (value != 1) found += "=" + std::to_string(value);
    }
    expectText(c, "progress", found, a[0], a[1]);
});

}  // namespace
}  // namespace hb::scenario
