/*
 * Gathers the keys that record progress into one fixed order and prints the non-zero ones as a
 * single line. Both progressLine() forms go through progressKeys(), so a key added there shows up
 * in either.
 */
#include "tools/ProgressKeys.h"

#include "platform/store/PreferenceStore.h"
#include "shell/PreferenceKeys.h"

namespace hb {

std::vector<std::string_view> progressKeys() {
    std::vector<std::string_view> keys{kLevel1Marker};
    keys.insert(keys.end(), kUnlockKeys.begin(), kUnlockKeys.end());
    keys.insert(keys.end(), kStartMarkers.begin(), kStartMarkers.end());
    return keys;
}

std::string progressLine(const PreferenceStore& store) {
    // The lambda holds the store by reference, which is enough because it is called just during
    // this call.
    return progressLine([&store](std::string_view key) { return store.getInt(key); });
}

std::string progressLine(const std::function<int(std::string_view)>& valueOf) {
    std::string line;
    for (std::string_view key : progressKeys()) {
        const int value = valueOf(key);
        if (value == 0) continue;
        if (!line.empty()) line += ' ';
        line += key;
        if (value != 1) line.append("=").append(std::to_string(value));
    }
    return line;
}

}  // namespace hb
