#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The main menu's stats screen: levels won, total cash, catches, wins, time played and each level's best time and
/// stars, read afresh from the save each time it opens. Each handler begins with the click sound. Game thread.
class StatsPanel : public Behaviour {
    HB_COMPONENT(StatsPanel)
public:
    /// The panel shown by StatsButton and hidden by CloseStats. Its texts are children by name: "LevelsWon",
    /// "TotalCash", "Catches", "Wins", "TimePlayed", and "Best1" .. "Best8".
    ObjectRef Panel;

    static void describe(TypeBuilder<StatsPanel>& t);

    void StatsButton();
    void CloseStats();

private:
    void show(std::string_view child, std::string text);
};

}  // namespace hb
