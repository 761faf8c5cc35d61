#include "platform/render/SpriteCatalog.h"

#include "platform/render/SpriteArt.h"
#include "platform/ui/SpriteAspect.h"

namespace hb {
namespace {

// Images that keep their aspect fit these shapes in every run, headless ones too, so the UI learns them at start-up
// from the table itself rather than from the GL side.
[[maybe_unused]] const bool kAspectsKnown = [] {
    for (const auto& a : spriteArt())
        SpriteAspect::set(std::string(a.name), (a.content.z - a.content.x) / (a.content.w - a.content.y));
    return true;
}();

}  // namespace

const std::vector<std::string>& SpriteCatalog::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& a : spriteArt()) out.emplace_back(a.name);
        return out;
    }();
    return list;
}

bool SpriteCatalog::has(std::string_view name) {
    for (const auto& a : spriteArt())
        if (a.name == name) return true;
    return false;
}

bool SpriteCatalog::isSliced(std::string_view name) {
    for (const auto& a : spriteArt())
        if (a.name == name) return a.sliced;
    return false;
}

}  // namespace hb
