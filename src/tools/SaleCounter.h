#pragma once

namespace hb {

struct AutopilotState;

/// The autopilot at the counter: with the sell panel open, presses its sale buttons one a frame as a player clicks
/// them (fruit, books, statue, then the phone), then waits for the level-won panel or, when the loot comes next, for
/// the panel to leave the view clear. Game seconds. Game thread.
class SaleCounter {
public:
    enum class Sale { Selling, Done };

    /// Whether every sale button has been pressed.
    bool allPressed() const { return soldAt_ >= 0.0; }
    /// One frame at the counter. With `thenLoot`, Done once the emptied panel has gone (the level fails if it stays);
    /// without, the sale must win the level in a few seconds or it fails.
    Sale sell(AutopilotState& state, bool thenLoot);

private:
    double soldAt_ = -1.0;  // all four sale buttons pressed then
};

}  // namespace hb
