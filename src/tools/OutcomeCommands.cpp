// The script's commands for the end of a level: the level-progress keys as one line, so a table of unlock runs reads
// row by row.
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "tools/ProgressKeys.h"
#include "tools/ScenarioCommand.h"

namespace hb::scenario {
namespace {

using Args = std::vector<std::string>;

HB_SCENARIO_COMMAND("reset-progress", "", [](Context& c, const Args& a) {
    if (!argCount(c, a, 0, 0)) return;
    for (std::string_view key : progressKeys()) c.store().setInt(key, 0);
});

HB_SCENARIO_COMMAND("expect progress", "== \"KEYS\"", [](Context& c, const Args& a) {
    if (argCount(c, a, 2, 2)) expectText(c, "progress", progressLine(c.store()), a[0], a[1]);
});

}  // namespace
}  // namespace hb::scenario
