#include "platform/ui/UiFrame.h"

#include <utility>

namespace hb {
namespace {
UiDrawList& frameList() {
    static UiDrawList list;
    return list;
}
}  // namespace

const UiDrawList& UiFrame::current() { return frameList(); }

void UiFrame::set(UiDrawList list) { frameList() = std::move(list); }

}  // namespace hb
