#include "platform/input/InputQueue.h"

#include <utility>

namespace hb {
namespace {
std::vector<InputEvent>& queue() {
    static std::vector<InputEvent> events;
    return events;
}
}  // namespace

void InputQueue::push(const InputEvent& event) { queue().push_back(event); }

std::vector<InputEvent> InputQueue::drain() {
    std::vector<InputEvent> out;
    std::swap(out, queue());
    return out;
}

}  // namespace hb
