/*
 * Runs short scripts through runScenario and checks the exit code and the text it prints. The
 * scripts act on a tiny project, written as JSON into a temporary folder, in which one test
 * component gives the commands fields to set, handlers to call and log lines to count. The fixture
 * installs that project and puts an in-memory preference store in place before a script runs.
 * Whole scripts that pass come first, then a table of single bad lines, then files that cannot be
 * read or that check nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/ContentTestFolder.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace hb {
namespace {

// The component the scripts work on. Its fields cover a number with a fraction, an integer, a
// text, a vector and an object reference, so that set-field and expect field meet each of these
// kinds.
class TestRunnerDoor : public Behaviour {
    HB_COMPONENT(TestRunnerDoor)
public:
    float Timer = 0.0f;
    int CounterValue = 0;
    std::string label;
    glm::vec3 hinge{0.0f};
    ObjectRef target;
    static void describe(TypeBuilder<TestRunnerDoor>& t) {
        // These texts are the names that the scene's JSON and the scripts use, and error messages
        // list them too, so renaming one breaks the expectations below.
        t.field("Timer", &TestRunnerDoor::Timer)
            .field("CounterValue", &TestRunnerDoor::CounterValue)
            .field("label", &TestRunnerDoor::label)
            .field("hinge", &TestRunnerDoor::hinge)
            .field("target", &TestRunnerDoor::target)
            .handler("Open", &TestRunnerDoor::Open)
            .handler("Broken", &TestRunnerDoor::Broken);
    }
    void onStart() override { Log::debug("door started"); }
    void onFrame() override {
        // With the default frame of a sixtieth of a second, three frames take 0.05 from the
        // scene's 60 and leave 59.95.
        Timer -= Time::frameTime;
        Log::debug("tick");
    }
    void Open() {
        // Opening leaves a trace in a field, in the preferences and in the log, so a script can
        // confirm one call in three ways.
        ++CounterValue;
        Preferences::setInt("main_door", 1);
        Log::debug("andar wala gate paucha hai");
    }
    void Broken() {
        CounterValue = 100;
        // No object has this name, so the handler ends here: the counter stays at 100, and 200
        // would show that it had run on.
        SceneObject::require("Nowhere");
        CounterValue = 200;
    }
};
HB_REGISTER(TestRunnerDoor);

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scripts load a scene by the name given here, not by its file.
        assets.write("build.json", R"({"scenes": [{"name": "Test House", "file": "scenes/house.json"},
                                                 {"name": "Main Menu", "file": "scenes/menu.json"}]})");
        // End Point1 lies at 3 0 4 and Player, given no position, at the origin, so they are 5
        // apart. MainButton is active itself under an inactive parent, which lets a script tell
        // the two flags apart.
        assets.write("scenes/house.json", R"({"objects": [
            {"name": "GameManager", "components": [{"type": "TestRunnerDoor", "Timer": 60, "target": "End Point1"}]},
            {"name": "End Point1", "tag": "End Point1", "position": [3, 0, 4]},
            {"name": "Player", "tag": "Player"},
            {"name": "PausePanel", "active": false, "children": [{"name": "MainButton"}]}]})");
        assets.write("scenes/menu.json", R"({"objects": [{"name": "ButtonSound"}]})");
        ASSERT_FALSE(installContent(engine, assets.root()));
        // The component writes through the global Preferences while the runner is handed the store
        // directly; both must be the same store for a script to see what a handler saved.
        Preferences::use(store.get());
    }
    // TearDown runs before the fixture's members are destroyed, so the global pointer is dropped
    // while the store still exists.
    void TearDown() override { Preferences::use(nullptr); }

    /// Runs `script` (as FILE "s.hbs" in the assets folder); returns the exit code, fills `output`.
    int run(const std::string& script) {
        // Each run overwrites the same file, so a test may call this several times; engine and
        // store carry over from one run to the next.
        assets.write("s.hbs", script);
        std::ostringstream out;
        const int code = runScenario(assets.root() / "s.hbs", engine, *store, out);
        output = out.str();
        return code;
    }
    std::string file() const { return (assets.root() / "s.hbs").string(); }

    test::ContentTestFolder assets;
    Engine engine;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    std::string output;
};

TEST_F(ScenarioRunnerTest, a_passing_script_counts_its_expectations_and_exits_0) {
    // Some of the numbers follow from earlier lines. place-at adds 0 0 -1 to End Point1 at 3 0 4,
    // which gives 3 0 3, a distance of 1 and so within 1.0001. After clear-log the disabled
    // component logs nothing, and one second at dt 0.1 is ten frames, hence ten ticks.
    const int code = run(R"(# a walk through the core commands
set Level2 1
set-text GetReward "yes please"
expect store Level2 == 1
expect store Level3 < 1            # absent keys read 0
expect store-text GetReward == "yes please"
load "Test House"
expect scene == "Test House"
expect log "door started"
expect no-log "tick"
frames 3
expect log-count "tick" == 3
expect field GameManager Timer == 59.95
expect field GameManager Timer < 60
call GameManager Open
expect store main_door == 1
expect field GameManager CounterValue == 1
expect log "andar wala gate paucha hai"
set-field GameManager label "main door"
expect field GameManager TestRunnerDoor.label == "main door"
set-field GameManager hinge 1 2 3
expect field GameManager hinge == 1 2 3
expect field GameManager target == "End Point1"
set-field GameManager target none
expect field GameManager target == none
expect exists "PausePanel/MainButton"
expect active "PausePanel" false
expect active "PausePanel/#0" true
expect tag "End Point1" == "End Point1"
place Player 1 0 1
expect position Player 1 0 1
place-at Player "End Point1" 0 0 -1
expect near Player "End Point1" 1.0001
expect position Player 3 0 3
turn Player 90 0
enable GameManager TestRunnerDoor false
expect enabled GameManager TestRunnerDoor false
clear-log
frames 2
expect no-log "tick"
enable GameManager TestRunnerDoor true
dt 0.1
seconds 1
expect log-count "tick" == 10
expect timescale == 1
)");
    // Only the expect lines are counted, 27 of them; commands such as set, place or frames add
    // nothing. A new expectation in the script needs a new total here.
    EXPECT_EQ(output, "27 passed, 0 failed\n");
    EXPECT_EQ(code, 0);
    // turn YAW PITCH: a quarter turn of yaw looks along +x.
    const glm::vec3 forward = engine.scene().findPath("Player")->transform.forward();
    // The small tolerance takes up the rounding in the sine and cosine of the turn.
    EXPECT_NEAR(glm::distance(forward, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(ScenarioRunnerTest, log_lines_count_from_the_load_of_the_scene) {
    // Two calls within one load count as 2. Each load starts the count again, so "door started" is
    // found once after the house is loaded a second time, and the lines from Open are gone.
    const int code = run(R"(load "Test House"
call GameManager Open
call GameManager Open
expect log-count "andar wala gate paucha hai" == 2
load "Main Menu"
expect scene == "Main Menu"
expect no-log "andar wala gate paucha hai"
load "Test House"
expect log-count "door started" == 1
expect log-count "andar wala gate paucha hai" == 0
)");
    EXPECT_EQ(output, "5 passed, 0 failed\n");
    EXPECT_EQ(code, 0);
}

struct BadLine {
    const char* name;
    std::string line;    // the script's second line; the first loads the house, the third passes
    std::string failure;  // after "FAIL FILE:2: "
};

// Joins the fixture's project and run helper to a table of bad lines, one test for each.
class ScenarioRunnerFails : public ScenarioRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScenarioRunnerFails, the_line_with_file_and_line_and_goes_on) {
    const int code = run("load \"Test House\"\n" + GetParam().line + "\nexpect exists GameManager\n");
    EXPECT_EQ(code, 1);
    const std::string expected = "FAIL " + file() + ":2: " + GetParam().failure;
    // The table may give just the start of a message, so the text is searched for and not compared
    // whole.
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    // The one pass comes from the third line, which shows that the script went on after the
    // failure.
    EXPECT_TRUE(output.ends_with("1 passed, 1 failed\n")) << output;
}

// Where a case has numbers they come from the scene or the float type. Timer is found at 60
// because no frame has run, and the distance is 5 from offsets of 3 and 4. 1e-300 is a valid
// double that becomes 0 as a float, and 1e39 is beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    BadLines, ScenarioRunnerFails,
    ::testing::ValuesIn(std::vector<BadLine>{
        {"store_value", "expect store Level2 >= 1", "expected store 'Level2' >= 1, found 0"},
        {"text_value", "expect store-text GetReward == \"x\"", "expected store-text 'GetReward' == \"x\", found \"\""},
        {"field_value", "expect field GameManager Timer > 60", "expected field Timer of 'GameManager' > 60, found 60"},
        {"field_reference", "expect field GameManager target == Player",
         "expected field target of 'GameManager' == Player, found End Point1"},
        {"unknown_command", "jump 3", "unknown command 'jump'"},
        {"unknown_expectation", "expect colour Player red", "unknown command 'expect colour'"},
        {"missing_object", "place \"Front Door\" 0 0 0", "no object 'Front Door' in the scene 'Test House'"},
        {"missing_child", "expect active PausePanel/Resume true", "no object 'PausePanel/Resume'"},
        {"not_there", "expect exists \"Police Man\"", "expected an object 'Police Man' in the scene 'Test House', found none"},
        {"inactive_flag", "expect active PausePanel true", "expected 'PausePanel' active true, found false"},
        {"unterminated_quote", "expect exists \"Game", "unterminated quote"},
        {"too_few_words", "set Level2", "usage: set KEY INT"},
        {"not_a_number", "frames many", "usage: frames N"},
        {"bad_operator", "expect store Level2 =< 1", "unknown operator '=<'"},
        {"no_handler", "call GameManager Close", "'GameManager' has no handler 'Close' (its handlers: TestRunnerDoor.Open"},
        {"no_field", "set-field GameManager Timr 3", "'GameManager' has no field 'Timr' (its fields: TestRunnerDoor.Timer"},
        {"bad_field_value", "set-field GameManager CounterValue 2.5", "set-field CounterValue: '2.5' is not an integer"},
        {"no_component", "enable Player Canvas false", "'Player' has no Canvas"},
        {"unknown_scene", "load \"Scene 9th\"", "could not load the scene 'Scene 9th': Scene 'Scene 9th' couldn't be loaded"},
        {"log_line", "expect log \"Player Detected\"", "expected the log line \"Player Detected\", found none; the last lines: \"Scene 'Test House' loaded\", \"door started\""},
        {"frame_of_nothing", "dt 1e-300", "dt 1e-300: not a frame length (as a float it is 0)"},
        {"endless_frame", "dt 1e39", "dt 1e39: not a frame length (as a float it is infinite)"},
        {"too_far", "expect near Player \"End Point1\" 1", "expected the distance from 'Player' to 'End Point1' <= 1, found 5"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, a_handler_that_meets_a_missing_object_ends_there_and_is_no_failure) {
    const int code = run(R"(load "Test House"
call GameManager Broken
expect field GameManager CounterValue == 100
expect log-count "GameManager/TestRunnerDoor.Broken: no active object named 'Nowhere'" == 1
)");
    // Both expectations pass and the call that stopped midway adds to neither total; its only
    // trace is the log line naming the object, the component and the handler.
    EXPECT_EQ(output, "2 passed, 0 failed\n");
    EXPECT_EQ(code, 0);
}

// Each of these once passed as "0 passed, 0 failed" (/dev/zero after reading a gigabyte) or hung.
TEST_F(ScenarioRunnerTest, a_script_that_cannot_be_read_whole_is_one_failure_with_the_reason) {
    // Nothing ever writes to this pipe, so simply opening it for reading would wait without end.
    ASSERT_EQ(mkfifo((assets.root() / "pipe.hbs").c_str(), 0600), 0);
    // This is 1048577 bytes, one more than the limit named in the message. The content is one long
    // comment, so the size is the only thing wrong with it.
    assets.write("big.hbs", std::string((1 << 20) + 1, '#'));
    const struct {
        std::filesystem::path script;
        const char* reason;
    } cases[] = {
        {assets.root() / "nope.hbs", "there is no such file"},
        {assets.root(), "a folder"},
        {assets.root() / "pipe.hbs", "a pipe"},
        {"/dev/zero", "not a regular file"},
        {assets.root() / "big.hbs", "bigger than the 1048576 bytes"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(runScenario(c.script, engine, *store, out), 1) << c.script;
        EXPECT_EQ(out.str().rfind("FAIL " + c.script.string() + ":0: cannot read the script (", 0), 0u) << out.str();
        EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
        // The newline in front makes sure that the totals stand on a line of their own after the
        // failure.
        EXPECT_NE(out.str().find("\n0 passed, 1 failed\n"), std::string::npos) << out.str();
    }
}

TEST_F(ScenarioRunnerTest, a_script_that_checks_nothing_says_so_and_fails) {
    // An empty script, one with just a comment, and one that runs commands without an expect: the
    // last does real work and still has to fail.
    for (const char* script : {"", "# nothing yet\n\n", "load \"Test House\"\nframes 2\n"}) {
        EXPECT_EQ(run(script), 1) << script;
        EXPECT_NE(output.find("the script ran no check"), std::string::npos) << output;
        // The absence of checks is itself counted as one failure, so the totals agree with the
        // exit code of 1.
        EXPECT_NE(output.find("0 passed, 1 failed"), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace hb
