/*
 * Works as a one-shot latch: begin arms it, the first non-empty key offered disarms it and is
 * stored, and take hands that key out.
 */
#include "platform/input/KeyCapture.h"

namespace hb {
namespace {
bool waitingForKey = false;
std::optional<std::string> captured;
}  // namespace

void KeyCapture::begin() {
    waitingForKey = true;
    captured.reset();
}

void KeyCapture::cancel() {
    waitingForKey = false;
    captured.reset();
}

bool KeyCapture::waiting() { return waitingForKey; }

std::optional<std::string> KeyCapture::take() {
    auto key = std::move(captured);
    // A moved-from optional still counts as holding a value, so without this reset a second take
    // would return a stale string.
    captured.reset();
    return key;
}

bool KeyCapture::offer(const std::string& key) {
    if (!waitingForKey || key.empty()) return false;
    waitingForKey = false;
    captured = key;
    return true;
}

}  // namespace hb
