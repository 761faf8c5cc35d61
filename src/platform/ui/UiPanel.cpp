#include "platform/ui/UiPanel.h"

namespace hb {

void UiPanel::describe(TypeBuilder<UiPanel>&) {}

HB_REGISTER(UiPanel);

}  // namespace hb
