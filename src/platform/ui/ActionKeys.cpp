#include "platform/ui/ActionKeys.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace hb {
namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

Table defaults() {
    const std::vector<std::string> pause{"Resume", "PauseButton"};
    return {
        {"e", {"DoorButton"}},           {"f", {"PickItemsButton"}},      {"q", {"PickHandButton"}},
        {"g", {"DropHandButton"}},       {"escape", pause},               {"pad:a", {"DoorButton"}},
        {"pad:x", {"PickItemsButton"}},  {"pad:y", {"PickHandButton"}},   {"pad:b", {"DropHandButton"}},
        {"pad:start", pause},            {"focus-lost", {"PauseButton"}},
        // The car back on the road; the stick's click runs on foot, where the button is gone with the driving UI.
        {"t", {"ResetButton"}},          {"pad:leftstick", {"ResetButton"}},
        // The sale buttons, in the order of the loot bar: fruit, books, statue, phone.
        {"1", {"FruitPanelButton"}},     {"2", {"BooksPanelButton"}},     {"3", {"StatuePanelButton"}},
        {"4", {"PhonePanelButton"}},
    };
}

Table& table() {
    static Table t = defaults();
    return t;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

const std::vector<std::string>* ActionKeys::buttonsFor(std::string_view key) {
    const auto& t = table();
    auto it = t.find(lower(key));
    return it == t.end() ? nullptr : &it->second;
}

std::string ActionKeys::keyFor(std::string_view button) {
    for (const auto& [key, buttons] : table()) {
        if (key.starts_with("pad:") || key == "focus-lost") continue;
        if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) continue;
        std::string name = key;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    return {};
}

void ActionKeys::bind(std::string key, std::vector<std::string> buttons) {
    if (buttons.empty()) table().erase(lower(key));
    else table()[lower(key)] = std::move(buttons);
}

void ActionKeys::reset() { table() = defaults(); }

}  // namespace hb
