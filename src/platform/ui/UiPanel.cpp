/*
 * Registers the two components that mark panels and screens for focus handling, binding their
 * fields to names; neither has any per-frame code here.
 */
#include "platform/ui/UiPanel.h"

namespace hb {

void UiPanel::describe(TypeBuilder<UiPanel>& t) {
    t.field("blocksWalking", &UiPanel::blocksWalking)
        .field("firstFocus", &UiPanel::firstFocus)
        .field("cancelButton", &UiPanel::cancelButton);
}

HB_REGISTER(UiPanel);

void UiScreen::describe(TypeBuilder<UiScreen>& t) {
    t.field("firstFocus", &UiScreen::firstFocus).field("cancelButton", &UiScreen::cancelButton);
}

HB_REGISTER(UiScreen);

}  // namespace hb
