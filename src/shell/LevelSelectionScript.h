#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// The level selection screen: hides the lock icons of the open levels on entry, and starts a level when its unlock
/// key allows, writing the start markers that the end of a level consumes. Every test reads the store afresh.
/// Game thread.
class LevelSelectionScript : public Behaviour {
    HB_COMPONENT(LevelSelectionScript)
public:
    /// The loading overlay, shown just before a level loads.
    ObjectRef Loading;
    /// The line (a Text) that says a level could not be loaded; hidden until one fails.
    ObjectRef LoadFailed;
    /// The line (a Text) that answers a press on a padlocked tile, which otherwise only clicks; hidden until then.
    ObjectRef LockedNote;

    static void describe(TypeBuilder<LevelSelectionScript>& t);

    void onStart() override;
    /// A level load that did not happen leaves this screen up: the overlay goes and the player is told.
    void onFrame() override;

    /// Start level 1 (always open) ... level 8; a locked level's button clicks and says the level is locked.
    void Button1();
    void Button2();
    void Button3();
    void Button4();
    void Button5();
    void Button6();
    void Button7();
    void Button8();
    /// Back to the main menu; touches no key and no ad.
    void Back();

private:
    void startLevel(int level);
    /// Tells the player the level's tile is padlocked; with no such line in the scene, nothing shows.
    void showLockedNote(int level);
    int levelLoading_ = 0;
};

}  // namespace hb
