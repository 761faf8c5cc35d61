/*
 * Reads the score and the catch count from the store once, on entry, and writes them to the two
 * texts; the only way on is the Back handler.
 */
#include "shell/FinaleScript.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/ClickSound.h"
#include "shell/PreferenceKeys.h"

namespace hb {
namespace {

// A missing count reads like zero here, and a negative one does too.
std::string catchLine(int catches) {
    if (catches <= 0) return "The police never caught you. Your cash:";
    if (catches == 1) return "The police caught you once. Your cash:";
    return "The police caught you " + std::to_string(catches) + " times. Your cash:";
}

}  // namespace

void FinaleScript::describe(TypeBuilder<FinaleScript>& t) {
    t.field("ScoreText", &FinaleScript::ScoreText)
        .field("CatchText", &FinaleScript::CatchText)
        .handler("Back", &FinaleScript::Back);
}
HB_REGISTER(FinaleScript);

void FinaleScript::onStart() {
    // The scale is global, so whatever the level before left in it is overwritten.
    Time::scale = 1.0f;
    ScoreText->text = std::to_string(Preferences::getInt(kScoreKey));
    CatchText->text = catchLine(Preferences::getInt(kCatchesKey));
}

void FinaleScript::Back() {
    // Comes first: if it throws, the menu is not loaded.
    playClickSound();
    SceneManager::loadScene("Main Menu");
}

}  // namespace hb
