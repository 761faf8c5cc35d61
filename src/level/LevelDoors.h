#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/ObjectRef.h"

namespace hb {

/// The level's door table and the register keys that select its entries: the aim selects a door, the door button
/// moves every selected one. Game thread.
class LevelDoors {
public:
    // Entries of the table; the register keys (kDoorKeys) are in table order.
    static constexpr int kMainGate = 0;
    static constexpr int kMainDoor = 1;

    /// `table` is the level manager's "AllAnimators", where the scene binds it.
    explicit LevelDoors(const std::vector<Ref<Animator>>& table) : table_(table) {}

    /// Sets the register key of `entry` to 1 and every other one to 0; -1 selects none.
    void select(int entry);
    /// Whether the register key of `entry` reads 1.
    static bool selected(int entry);
    /// Opens a closed door or closes an open one; with sounds, its sound and, out of sight, a caption for it.
    void toggle(int entry, bool withSounds);
    /// Moves the selected doors inside the house: the small ones with their sounds, the top ones without, and with
    /// `sellPoint` the sell-point door.
    void toggleSelectedInside(bool sellPoint);
    /// Where the door of `entry` stands.
    glm::vec3 where(int entry) const;

private:
    const std::vector<Ref<Animator>>& table_;
    // The entry the register was last set to, and the store's change count right after: the aim selects the same
    // door frame after frame, and while nothing in the store changed since, the register still reads it.
    std::optional<int> written_;
    std::uint64_t writtenAt_ = 0;
};

}  // namespace hb
