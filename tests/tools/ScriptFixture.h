#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/app/SystemSet.h"
#include "platform/content/Content.h"
#include "platform/content/ContentTestFolder.h"
#include "platform/core/CoreFixture.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace hb::test {

/// One scene from a JSON text and an engine to run scripts against it, as `housebreak --script` would.
class ScriptFixture : public ::testing::Test {
protected:
    /// Writes the scene `name` and its build list; with `systems`, the headless system set joins the engine.
    void useScene(const std::string& name, const std::string& json, bool systems = true) {
        assets.write("build.json", R"({"scenes": [{"name": ")" + name + R"(", "file": "scenes/scene.json"}]})");
        assets.write("scenes/scene.json", json);
        if (systems) installSystems(engine, HostMode{true});
        ASSERT_FALSE(installContent(engine, assets.root()));
        preamble = "load \"" + name + "\"\n";
    }
    /// Runs the script (after loading the scene, unless `loadFirst` is false); keeps what it printed in `output`.
    int run(const std::string& script, bool loadFirst = true) {
        assets.write("s.hbs", (loadFirst ? preamble : std::string()) + script);
        std::ostringstream out;
        const int code = runScenario(assets.root() / "s.hbs", engine, *store, out);
        output = out.str();
        return code;
    }

    ContentTestFolder assets;
    Engine engine;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    std::string output;
    std::string preamble;
};

}  // namespace hb::test
