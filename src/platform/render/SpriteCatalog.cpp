#include "platform/render/SpriteCatalog.h"

#include "platform/render/SpriteArt.h"

namespace hb {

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
