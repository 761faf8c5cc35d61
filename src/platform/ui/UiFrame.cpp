/*
 * Holds a single draw list that set() replaces whole and current() lends out by reference.
 */
#include "platform/ui/UiFrame.h"

#include <utility>

namespace hb {
namespace {
UiDrawList& held() {
    static UiDrawList list;
    return list;
}
}  // namespace

const UiDrawList& UiFrame::current() { return held(); }

// Moving avoids copying every item; references from current() stay valid but now show the new
// list.
void UiFrame::set(UiDrawList list) { held() = std::move(list); }

}  // namespace hb
