#pragma once
#include <optional>
#include <string_view>

namespace hb {

/// This run of a level as its records will tell it: its game time (each whole second added to the time played as it
/// passes), the moment of the win, the loot sold or taken, the cash made and whether the police man saw the player;
/// written once as the level's records when the win shows. Seconds of game time; game thread.
class RunRecord {
public:
    /// Another `seconds` of the run have passed; the whole seconds among them are added to the time played now, so a
    /// run left at any moment has added all of its own.
    void count(double seconds);
    /// The win is decided: its time is the run's time now, unless an earlier win set it.
    void noteWin();
    /// Loot items sold or taken, a bit each (1 << n, fruit, books, statue, phone).
    void handled(int items) { items_ |= items; }
    /// Cash credited in this run (it stops at the largest int).
    void earned(int cash);
    /// The police man has seen the player: no unseen star.
    void seen() { seen_ = true; }
    /// The first time only: writes the run's records as a win of the level of `scene` against `parTime` (seconds;
    /// 0 for none) and says whether they set a new best. Nothing after that.
    /// A new best also keeps the run's replay for the level's ghost.
    std::optional<bool> writeOnce(std::string_view scene, float parTime);
    /// 1..8 for a level scene, 0 for any other (a test's scene).
    static int levelOfScene(std::string_view scene);

private:
    double seconds_ = 0.0;     // game time since the level started
    int secondsBanked_ = 0;    // whole seconds of it already added to the time played
    double winSeconds_ = -1.0; // seconds_ when the win was decided
    int items_ = 0;
    int cash_ = 0;
    bool seen_ = false;
    bool written_ = false;
};

}  // namespace hb
