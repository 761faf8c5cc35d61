/*
 * Shows the stored score and leads back to the main menu. The store is read once, in onStart(), so
 * a later change to the score would not appear here.
 */
#include "shell/FinaleScript.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/Preferences.h"
#include "shell/ClickSound.h"
#include "shell/PreferenceKeys.h"

namespace hb {

void FinaleScript::describe(TypeBuilder<FinaleScript>& t) {
    t.field("ScoreText", &FinaleScript::ScoreText).handler("Back", &FinaleScript::Back);
}
HB_REGISTER(FinaleScript);

void FinaleScript::onStart() {
    Time::scale = 1.0f;
    ScoreText->text = std::to_string(Preferences::getInt(kScoreKey));
}

void FinaleScript::Back() {
    playClickSound();
    SceneManager::loadScene("Main Menu");
}

}  // namespace hb
