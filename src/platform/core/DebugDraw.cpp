#include "platform/core/DebugDraw.h"

#include "platform/core/Time.h"

namespace hb {
namespace {
std::vector<DebugLine>& store() {
    static std::vector<DebugLine> lines;
    return lines;
}
}  // namespace

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const glm::vec3& color) {
    auto& lines = store();
    if (!lines.empty() && lines.back().frame != Time::frameCount) lines.clear();
    // A frame that never ends (a tool calling onFrame by hand) must not grow the list without bound.
    if (lines.size() >= kMaxLines) return;
    lines.push_back({from, to, color, Time::frameCount});
}

const std::vector<DebugLine>& DebugDraw::lines() { return store(); }

void DebugDraw::clear() { store().clear(); }

}  // namespace hb
