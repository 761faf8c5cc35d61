#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace hb::test {

/// Lines that test behaviours append, in the order the engine called them.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// An engine whose build list holds scenes made in code, by name.
class CodeScenes {
public:
    using Maker = std::function<void(Scene&)>;
    explicit CodeScenes(Engine& engine) : engine_(engine) {
        engine.scenes().setBuilder([this](const BuildEntry& e, Scene& s) -> std::optional<std::string> {
            makers_.at(e.name)(s);
            return std::nullopt;
        });
    }
    void add(const std::string& name, Maker maker) {
        makers_[name] = std::move(maker);
        list_.push_back({name, name + ".json"});
        engine_.scenes().setBuildList(list_);
    }

private:
    Engine& engine_;
    std::map<std::string, Maker> makers_;
    std::vector<BuildEntry> list_;
};

}  // namespace hb::test
