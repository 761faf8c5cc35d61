/*
 * Maps the tag of an aimed object to what it stands for. The table is built at compile time from
 * the shared preference keys, so door, sell-point, loot and hand-over tags double as the keys the
 * aiming code sets.
 */
#include "level/AimTag.h"

#include <array>

#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

constexpr std::string_view kSmallDoorLine = "Chota Drwaza paucha hai";

// The size must equal the rows written: 1 carryable, 16 doors, 1 sell point, 4 loot and 1
// hand-over make 23. One more fails to compile; one fewer leaves a blank row that matches an empty
// tag.
constexpr std::array<AimTag, 23> makeRows() {
    std::array<AimTag, 23> rows{};
    std::size_t n = 0;
    rows[n++] = {"MyBox", AimKind::Carryable, 0, ""};
    rows[n++] = {kDoorKeys[0], AimKind::Door, 0, "bhr wala gate pauncha hai"};
    rows[n++] = {kDoorKeys[1], AimKind::Door, 1, "andar wala gate paucha hai"};
    for (std::size_t d = 2; d < kDoorKeys.size(); ++d)
        rows[n++] = {kDoorKeys[d], AimKind::Door, static_cast<int>(d), kSmallDoorLine};
    rows[n++] = {kSellPointKey, AimKind::SellPointDoor, 0, kSmallDoorLine};
    constexpr std::array<std::string_view, 4> lootLines{"Fruit py Pauncha hai", "Book py Pauncha hai",
                                                        "statue py Pauncha hai", "phone py Pauncha hai"};
    for (std::size_t l = 0; l < kLootKeys.size(); ++l)
        rows[n++] = {kLootKeys[l], AimKind::Loot, static_cast<int>(l), lootLines[l]};
    rows[n++] = {kHandOverKey, AimKind::HandOver, 0, "Sell Point py Pauncha hai"};
    return rows;
}

constexpr auto kRows = makeRows();

}  // namespace

std::optional<AimTag> matchAimTag(std::string_view tag, bool withSellPoint) {
    for (const AimTag& row : kRows) {
        if (row.kind == AimKind::SellPointDoor && !withSellPoint) continue;
        if (row.tag == tag) return row;
    }
    return std::nullopt;
}

}  // namespace hb
