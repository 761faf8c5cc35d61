#include "platform/ui/UiFrame.h"

#include <utility>

#include "platform/core/EngineContext.h"

namespace hb {
namespace {
// One engine's latest UI, as a kind of its own so the engine keeps one list for it.
struct HeldUi {
    UiDrawList list;
};

UiDrawList& held() { return EngineContext::current().part<HeldUi>().list; }
}  // namespace

const UiDrawList& UiFrame::current() { return held(); }

// Moving avoids copying every item; references from current() stay valid but now show the new
// list.
void UiFrame::set(UiDrawList list) { held() = std::move(list); }

}  // namespace hb
