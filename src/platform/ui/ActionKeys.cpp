/*
 * Keeps two views of the player's controls for the current engine: the slots of each action, and a
 * table from lower-case key names to the on-screen buttons they press. The table is built from the
 * slots, and use() replaces both together. ActionKeys::bind() changes the table alone, so its
 * effect lasts until the next use(). Bindings::bind() edits only the Bindings it is called on, and
 * the table follows once that object is passed to use().
 */
#include "platform/ui/ActionKeys.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/EngineContext.h"

namespace hb {
namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// An empty name matches nothing, so clearing a slot with "" never swaps with other empty slots.
bool sameKey(std::string_view a, std::string_view b) { return !a.empty() && lower(a) == lower(b); }

// Actions without buttons get no row, and a later action overwrites an earlier one on the same
// key. By default "pad:leftstick" belongs to both run and reset: run is skipped, so the row holds
// ResetButton.
Table tableOf(const Bindings& bindings) {
    Table t;
    for (std::size_t i = 0; i < kPlayerActions.size(); ++i) {
        std::vector<std::string> buttons;
        for (std::string_view b : kPlayerActions[i].buttons)
            if (!b.empty()) buttons.emplace_back(b);
        if (buttons.empty()) continue;
        for (const std::string& key : bindings.slots[i])
            if (!key.empty()) t[lower(key)] = buttons;
    }
    // Set last so no slot can replace it. Unlike the pause action it omits "Resume", so losing
    // focus cannot resume a paused game.
    t["focus-lost"] = {"PauseButton"};
    return t;
}

// One engine's bindings in effect and the key table made from them.
struct KeysInUse {
    Bindings bindings;
    // Must stay declared after bindings, which its initialiser reads.
    Table table = tableOf(bindings);
};

KeysInUse& keysInUse() { return EngineContext::current().part<KeysInUse>(); }
Bindings& inUse() { return keysInUse().bindings; }
Table& table() { return keysInUse().table; }

/// What a slot is called in a message.
std::string slotWords(BindSlot slot) {
    switch (slot) {
        case BindSlot::Key: return "key";
        case BindSlot::SecondKey: return "second key";
        case BindSlot::Pad: return "pad button";
    }
    return "key";
}

}  // namespace

Bindings::Bindings() {
    for (std::size_t i = 0; i < kPlayerActions.size(); ++i)
        for (std::size_t s = 0; s < 3; ++s) slots[i][s] = std::string(kPlayerActions[i].defaults[s]);
}

int Bindings::indexOf(std::string_view action) {
    for (std::size_t i = 0; i < kPlayerActions.size(); ++i)
        if (kPlayerActions[i].name == action) return static_cast<int>(i);
    return -1;
}

// An unknown action yields a static empty string, so the returned reference is valid either way.
const std::string& Bindings::of(std::string_view action, BindSlot slot) const {
    static const std::string none;
    const int i = indexOf(action);
    return i < 0 ? none : slots[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)];
}

bool Bindings::isPadButton(std::string_view key) { return lower(key).starts_with("pad:"); }

// Every refusal comes before the first change, so a failed call leaves the slots as they were.
// With the defaults, binding "F" to door's Key slot gives loot "E" and reports "F was Collect
// loot's key: Collect loot now has E."
Bindings::Outcome Bindings::bind(std::string_view action, BindSlot slot, std::string key) {
    const int i = indexOf(action);
    if (i < 0) return {false, "There is no action '" + std::string(action) + "'."};
    const std::string low = lower(key);
    if (low == "focus-lost") return {false, "That is not a key."};
    // The menus are worked with these whatever the bindings say.
    if (low == "return" || low == "tab" || low == "keypad enter")
        return {false, key + " is kept for the menus."};
    if (!key.empty() && isPadButton(key) != (slot == BindSlot::Pad))
        return {false, slot == BindSlot::Pad ? "Press a pad button." : "Press a key."};

    // A reference that still holds the old key during the loop, which hands it over; it is
    // overwritten only afterwards.
    auto& mine = slots[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)];
    std::string message;
    for (std::size_t a = 0; a < kPlayerActions.size(); ++a) {
        for (std::size_t s = 0; s < 3; ++s) {
            std::string& other = slots[a][s];
            if (&other == &mine || !sameKey(other, key)) continue;
            other = mine;
            const std::string whose = std::string(kPlayerActions[a].label);
            message = mine.empty() ? key + " no longer does " + whose + "."
                                   : key + " was " + whose + "'s " + slotWords(static_cast<BindSlot>(s)) + ": " +
                                         whose + " now has " + mine + ".";
        }
    }
    mine = std::move(key);
    return {true, message};
}

// The pointer reaches into the table: use(), or a bind() that erases this key, leaves it dangling.
const std::vector<std::string>* ActionKeys::buttonsFor(std::string_view key) {
    const auto& t = table();
    auto it = t.find(lower(key));
    return it == t.end() ? nullptr : &it->second;
}

std::string ActionKeys::keyFor(std::string_view button) {
    // The player's own binding first, in action order, so the hint shows the key he chose.
    for (std::size_t i = 0; i < kPlayerActions.size(); ++i) {
        const auto& buttons = kPlayerActions[i].buttons;
        if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) continue;
        // Stops before the pad slot, since only keyboard keys are wanted.
        for (std::size_t s = 0; s < 2; ++s) {
            const std::string& key = inUse().slots[i][s];
            // A slot's key may have been unbound from the table by ActionKeys::bind(), and then it
            // presses nothing.
            if (key.empty() || !buttonsFor(key)) continue;
            std::string name = key;
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            return name;
        }
    }
    // Finds keys added through ActionKeys::bind(), which no slot holds. They come in alphabetical
    // order and lower case, so "left shift" is returned as "Left shift".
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

void ActionKeys::use(const Bindings& bindings) {
    inUse() = bindings;
    table() = tableOf(bindings);
}

const Bindings& ActionKeys::current() { return inUse(); }

// Reads the slots, not the table, because held actions such as run have no buttons and so no row
// there.
bool ActionKeys::held(const std::set<std::string>& down, std::string_view action) {
    const int i = Bindings::indexOf(action);
    if (i < 0) return false;
    for (const std::string& key : inUse().slots[static_cast<std::size_t>(i)])
        if (!key.empty() && down.count(lower(key))) return true;
    return false;
}

}  // namespace hb
