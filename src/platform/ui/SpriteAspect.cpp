/*
 * Keeps one table of sprite ratios for the whole program, written by set() and read by get().
 */
#include "platform/ui/SpriteAspect.h"

#include <map>

namespace hb {
namespace {
std::map<std::string, float, std::less<>>& table() {
    // Built on first use, so it exists whoever calls first; std::less<> lets find() take a
    // string_view without building a string.
    static std::map<std::string, float, std::less<>> t;
    return t;
}
}  // namespace

void SpriteAspect::set(const std::string& sprite, float widthOverHeight) {
    if (widthOverHeight > 0.0f) table()[sprite] = widthOverHeight;
}

float SpriteAspect::get(std::string_view sprite) {
    const auto& t = table();
    auto it = t.find(sprite);
    return it == t.end() ? 1.0f : it->second;
}

}  // namespace hb
