/*
 * Writes asset folders to disk and takes them through loadBuildList, installContent and
 * engine.loadNow. The first half feeds broken build lists and checks that the error names the
 * place and the reason. The second half installs a good list, loads its scenes and watches two
 * records: the objects that woke and the error lines logged. The wake record is shared by the
 * whole file, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/BuildList.h"
#include "platform/content/Content.h"
#include "platform/content/ContentTestFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace hb {
namespace {

// The loader creates the components, so they report here instead of through a pointer the test
// would hold. The order of entries is the order of waking.
std::vector<std::string> wakes;

// Notes its own object's name and its partner's when it wakes. A partner that is not bound reads
// as "none", so a reference bound too late would show up in the text.
class TestContentWaker : public Behaviour {
    HB_COMPONENT(TestContentWaker)
public:
    ObjectRef partner;
    static void describe(TypeBuilder<TestContentWaker>& t) { t.field("partner", &TestContentWaker::partner); }
    // onCreate sees its references bound already.
    void onCreate() override { wakes.push_back(object().name() + "->" + (partner ? partner->name() : "none")); }
};
// Links the type name used in the JSON below to this class. An unregistered name is refused, as
// "Nope" is in the broken scene.
HB_REGISTER(TestContentWaker);

// Keeps error lines only, so that messages of other levels do not upset the counts. The text is
// copied into a string, because the view need not outlive the call.
struct ErrorLines : LogSink {
    std::vector<std::string> lines;
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) lines.emplace_back(line);
    }
};

// One broken list and a fragment of the error it must give. `name` becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct BadList {
    const char* name;
    std::string text;  // "" writes no build.json at all
    std::string error;
};

class BuildListRejects : public ::testing::TestWithParam<BadList> {};

TEST_P(BuildListRejects, with_where_and_what) {
    test::ContentTestFolder assets;
    if (!GetParam().text.empty()) assets.write("build.json", GetParam().text);
    auto list = loadBuildList(assets.root());
    // The result holds either the list or a string, and the string is the error.
    ASSERT_TRUE(std::holds_alternative<std::string>(list));
    const auto& error = std::get<std::string>(list);
    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Places are JSON pointers counted from 0, so a scene listed twice is reported at its second
// entry, /scenes/1/name. The value 1e400 exceeds the largest double, about 1.8e308, and therefore
// fails as bad JSON, before any check of keys.
INSTANTIATE_TEST_SUITE_P(
    BadLists, BuildListRejects,
    ::testing::ValuesIn(std::vector<BadList>{
        {"missing_file", "", "cannot be read"},
        {"bad_json", "{\"scenes\": [", "bad JSON: parse error at line 1"},
        {"number_past_a_double", "{\"scenes\": [],\n \"x\": 1e400}", "bad JSON: number overflow parsing '1e400' at line 2, column"},
        {"number_past_a_double_in_an_entry", R"({"scenes": [{"name": "A", "file": "a.json", "index": -1e400}]})",
         "bad JSON: number overflow parsing '-1e400' at line 1"},
        {"no_scenes", "{}", "a build list holds an object"},
        {"scenes_not_array", R"({"scenes": "Main Menu"})", "/scenes: \"scenes\" wants an array"},
        {"entry_without_file", R"({"scenes": [{"name": "Main Menu"}]})", "/scenes/0: missing 'file'"},
        {"name_not_string", R"({"scenes": [{"name": 1, "file": "a.json"}]})", "/scenes/0/name: 'name' wants a string"},
        {"unknown_key", R"({"scenes": [{"name": "A", "file": "a.json", "index": 0}]})", "/scenes/0/index: unknown key"},
        {"listed_twice", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "/scenes/1/name: the scene 'A' is listed twice"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

class ContentInstall : public ::testing::Test {
protected:
    void SetUp() override {
        wakes.clear();
        // All three entries are well formed, so the list installs. "Broken" names an unregistered
        // component type and the file of "Gone" is never written, so these two fail only when
        // their scene is loaded.
        assets.write("build.json", R"({"scenes": [{"name": "Main Menu", "file": "scenes/menu.json"},
                                                 {"name": "Broken", "file": "scenes/broken.json"},
                                                 {"name": "Gone", "file": "scenes/gone.json"}]})");
        // "First" refers forward to an object that is made later, comes from a prefab and is
        // renamed from "W" to "Second". The prefab refers back to "First" by its path in the
        // scene.
        assets.write("scenes/menu.json", R"({"objects": [
            {"name": "First", "components": [{"type": "TestContentWaker", "partner": "Panel/Second"}]},
            {"name": "Panel", "children": [{"prefab": "waker.json", "name": "Second"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "TestContentWaker"}]}]})");
        assets.write("prefabs/waker.json", R"({"name": "W", "components": [{"type": "TestContentWaker", "partner": "First"}]})");
        assets.write("scenes/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        Log::addSink(&errors);
    }
    void TearDown() override { Log::removeSink(&errors); }

    test::ContentTestFolder assets;
    ErrorLines errors;
};

TEST_F(ContentInstall, loads_a_scene_of_the_build_list_and_wakes_it_bound) {
    Engine engine;
    // installContent returns an error if there is one, so a false result means success.
    ASSERT_FALSE(installContent(engine, assets.root()));
    EXPECT_EQ(engine.scenes().buildList().size(), 3u);
    ASSERT_TRUE(engine.loadNow("Main Menu"));
    EXPECT_EQ(engine.scene().name(), "Main Menu");
    // The build index is the position in build.json, and "Main Menu" is the first entry.
    EXPECT_EQ(engine.scene().buildIndex(), 0);
    // Both ends of each reference existed before either woke; the inactive object did not wake.
    EXPECT_EQ(wakes, (std::vector<std::string>{"First->Second", "Second->First"}));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(ContentInstall, a_bad_or_missing_scene_file_keeps_the_current_scene_and_logs_why) {
    Engine engine;
    ASSERT_FALSE(installContent(engine, assets.root()));
    ASSERT_TRUE(engine.loadNow(0));
    for (const char* bad : {"Broken", "Gone"}) {
        EXPECT_FALSE(engine.loadNow(bad));
        EXPECT_EQ(engine.scene().name(), "Main Menu");
    }
    // Each failed load logs exactly one error, in the order of the loads.
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("scenes/broken.json: /objects/0/components/0/type: unknown component type 'Nope'"),
              std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[1].find("scenes/gone.json: cannot be read"), std::string::npos) << errors.lines[1];
}

TEST_F(ContentInstall, a_bad_build_list_leaves_the_engine_as_it_was) {
    Engine engine;
    // Replaces the good list that SetUp wrote; an object without "scenes" is not a build list.
    assets.write("build.json", "{}");
    const auto error = installContent(engine, assets.root());
    ASSERT_TRUE(error);
    // Both parts must stay unset: neither the list nor the builder may be put in place when the
    // file is refused.
    EXPECT_TRUE(engine.scenes().buildList().empty());
    EXPECT_FALSE(engine.scenes().builder());
}

}  // namespace
}  // namespace hb
