#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/ui/Text.h"

namespace hb {

/// The sale at the hand-over point: the sell panel and its four item panels, each sale credited to the score, and in
/// the ordinary levels the phone sale that wins the level. Game thread.
class LevelSale {
public:
    /// The level manager's fields the sale reads and writes; they stay where the scene binds them.
    struct Fields {
        ObjectRef& sellPanel;
        ObjectRef& scoreText1;  // the score on the sell panel
        ObjectRef& scoreImage;  // ordinary levels: its backing
        ObjectRef& image1;      // ordinary levels: the fruit's icon, which the panel covers
        Ref<Text>& scoreText;   // the score on the HUD
        bool ordinary;
    };
    explicit LevelSale(Fields fields) : f_(fields) {}

    /// Opens the sell panel.
    void open();
    /// Credits `award` to the score, shows it, and closes the item's `panel`.
    void credit(int award, const char* panel);
    /// The phone sold in an ordinary level: the level is won, and the sell panel stays until its sequence is done.
    void phoneSold() {
        phoneSold_ = true;
        ++phoneSalesWaiting_;
    }
    /// A phone sale's sequence no longer needs the sell panel.
    void phoneSaleShown() { --phoneSalesWaiting_; }
    bool phoneWasSold() const { return phoneSold_; }
    /// Closes the sell panel once no sale is left on it, unless a phone sale still needs it for its last steps.
    void closeWhenEmpty();
    /// The phone sale's unlock: every open level of 2, 4 and 6 opens the one after it, then the first pending start
    /// marker (level 2, 4 or 6 started from the selection screen) opens its next level and is used up.
    static void unlockAfterPhoneSale();

private:
    Fields f_;
    bool phoneSold_ = false;
    int phoneSalesWaiting_ = 0;  // phone panel sequences that still need the sell panel
};

}  // namespace hb
