#include "platform/ui/UiPanel.h"

namespace hb {

void UiPanel::describe(TypeBuilder<UiPanel>& t) { t.field("blocksWalking", &UiPanel::blocksWalking); }

HB_REGISTER(UiPanel);

}  // namespace hb
