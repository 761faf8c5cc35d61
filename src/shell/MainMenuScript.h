#pragma once
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The main menu: resets game time, puts both banners up, and handles play, rate, more games, cross-promotion and
/// exit with its confirmation panel. Every handler begins with the click sound. Game thread.
class MainMenuScript : public Behaviour {
    HB_COMPONENT(MainMenuScript)
public:
    /// The exit confirmation panel.
    ObjectRef ExitPanel;
    /// Where the three store pages live, and what they show: this game, its maker, the game we promote.
    std::string StoreHost = "play.google.com";
    std::string PackageId = "io.housebreak.game";
    std::string DeveloperName = "Housebreak Games";
    std::string CrossPromoPackageId = "io.housebreak.getaway";

    static void describe(TypeBuilder<MainMenuScript>& t);

    void onStart() override;

    /// Loads the level selection screen.
    void playbutton();
    /// Opens this game's store page.
    void Ratebutton();
    /// Opens the maker's developer page.
    void Morebutton();
    /// Opens the other game's store page.
    void Crosspromo();
    /// Shows the exit confirmation panel.
    void Exitbutton();
    /// Quits the game.
    void Yessbutton();
    /// Hides the exit confirmation panel.
    void Nobutton();
};

}  // namespace hb
