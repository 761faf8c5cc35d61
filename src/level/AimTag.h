#pragma once
#include <optional>
#include <string_view>

namespace hb {

/// What a tag within reach stands for, in the order the look-at targeting tests them.
enum class AimKind { Carryable, Door, SellPointDoor, Loot, HandOver };

/// One row of the tag table.
struct AimTag {
    std::string_view tag;
    AimKind kind;
    /// Door: its door-table entry (0 to 15); loot: the item, 0 to 3; otherwise 0.
    int index;
    /// The line logged when the row is applied; empty for carryable objects.
    std::string_view log;
};

/// The first row whose tag equals `tag` exactly (at most 23 comparisons). The sell-point row exists only when
/// `withSellPoint` is set (ordinary levels). Nothing when no row matches: the caller takes the look-away reset.
std::optional<AimTag> matchAimTag(std::string_view tag, bool withSellPoint);

}  // namespace hb
