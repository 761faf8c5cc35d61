/*
 * Works on the level manager's own fields, held by reference, so they must outlive this object.
 * Each credit hides one item panel, and closeWhenEmpty closes the sell panel when none of the four
 * is found and no phone sale is still waiting.
 */
#include "level/LevelSale.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/store/Preferences.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void LevelSale::open() {
    if (f_.ordinary) f_.image1->setActive(false);
    f_.sellPanel->setActive(true);
    f_.scoreText1->setActive(true);
    if (f_.ordinary) f_.scoreImage->setActive(true);
}

void LevelSale::credit(int award, const char* panel) {
    Preferences::addInt(kScoreKey, award);
    f_.scoreText->text = std::to_string(Preferences::getInt(kScoreKey));
    // A second press once the panel is gone credits again and ends here.
    SceneObject::require(panel).setActive(false);
}

void LevelSale::closeWhenEmpty() {
    SceneObject* panel = f_.sellPanel.get();
    // The count is raised by phoneSold and lowered by phoneSaleShown, so the panel stays up
    // between the two even with no item left.
    if (!panel || !panel->activeSelf() || phoneSalesWaiting_ > 0) return;
    static constexpr const char* kSalePanels[] = {"FruitPanel", "BookPanel", "StatuePanel", "PhonePanel"};
    for (const char* name : kSalePanels)
        if (SceneObject::find(name)) return;
    // Nothing left to sell: the panel would only hide the view.
    panel->setActive(false);
    if (f_.scoreText1) f_.scoreText1->setActive(false);
    if (f_.ordinary && f_.scoreImage) f_.scoreImage->setActive(false);
}

void LevelSale::unlockAfterPhoneSale() {
    static constexpr const char* kOpen[][2] = {{"Level2", "Level3"}, {"Level4", "Level5"}, {"Level6", "Level7"}};
    // The levels opened here are 3, 5 and 7, which the loop never tests, so one sale can't run on
    // down the table.
    for (const auto& [open, next] : kOpen)
        if (Preferences::getInt(open) == 1) Preferences::setInt(next, 1);
    static constexpr const char* kMarkers[][2] = {{"2Level2", "Level3"}, {"2Level4", "Level5"}, {"2Level6", "Level7"}};
    // Only the first marker is spent: with 2Level4 and 2Level6 both at 1, Level5 opens, 2Level4
    // goes to 0 and 2Level6 stays for a later sale.
    for (const auto& [marker, next] : kMarkers) {
        if (Preferences::getInt(marker) != 1) continue;
        Preferences::setInt(next, 1);
        Preferences::setInt(marker, 0);
        return;
    }
}

}  // namespace hb
