/*
 * Checks how the player's settings travel between a JSON file, the GameSettings struct and the
 * static state the engine reads. Most tests write a file into a folder of their own, load it, and
 * compare both the values and the list of reported problems, since a bad value must cost only
 * itself and be named. One test walks the settings table, so a new row is covered without a new
 * test. The last ones compare the table with the README, apply settings to the running state, and
 * follow the capture of a single key press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/KeyCapture.h"
#include "platform/input/MouseLook.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/ActionKeys.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// A file the save was written through and left behind.
bool temporaryLeftIn(const fs::path& folder) {
    // With an error code the iterator starts at its end instead of throwing when the folder cannot
    // be opened, so a folder that was never made counts as holding no temporary file.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().find(".new") != std::string::npos) return true;
    return false;
}

// Gives each test its own folder under the system's temporary one. The settings file sits one
// level further down and neither it nor its folder is made here, so a test can see whether save
// makes them. Tests that count the problems of several loads clear the list between them.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart when several run at once. The folder
        // is removed first because an interrupted run may have left one under the same name.
        dir = fs::temp_directory_path() / ("hb-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "housebreak" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a test loads it. Opening it also empties the file, which lets one test write
        // several versions in turn.
        std::ofstream(file) << text;
    }
    fs::path dir, file;
    std::vector<std::string> problems;
};

TEST_F(GameSettingsTest, a_missing_file_gives_the_defaults_quietly) {
    EXPECT_EQ(GameSettings::load(file, problems), GameSettings{});
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
}

// Values such as volume 0.25 and render scale 0.7 stand away from their default of 1.0, so a field
// that either save or load dropped would break the comparison of the whole struct.
TEST_F(GameSettingsTest, saved_settings_read_back_the_same_and_the_folder_is_made) {
    GameSettings s;
    s.masterVolume = 0.25f;
    s.mouseSensitivity = 2.5f;
    s.invertLook = true;
    s.windowMode = static_cast<int>(WindowMode::Exclusive);
    s.resolution = {1920, 1080};
    s.vsync = false;
    s.autoRenderScale = false;
    s.renderScale = 0.7f;
    s.antiAliasing = false;
    s.bindKey("pause", "P");
    std::string error;
    ASSERT_TRUE(s.save(file, error)) << error;
    EXPECT_EQ(GameSettings::load(file, problems), s);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(temporaryLeftIn(file.parent_path()));
}

TEST_F(GameSettingsTest, a_file_that_is_not_json_is_kept_aside_and_the_defaults_are_used) {
    write("{\"masterVolume\": 0.5,");
    EXPECT_EQ(GameSettings::load(file, problems), GameSettings{});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        // A match at position 0 means the name starts with the prefix, and the comparison then
        // adds 1. The text check below it runs for every file in the folder, so a fresh
        // settings.json with other content beside the kept one would fail too.
        aside += e.path().filename().string().rfind("settings.json.bad-", 0) == 0;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "{\"masterVolume\": 0.5,") << "the bad file is kept as it was";
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(GameSettingsTest, values_of_the_wrong_kind_keep_their_default_and_out_of_range_ones_are_clamped) {
    struct Case {
        const char* json;
        float volume, sensitivity;
        bool invert;
        std::size_t problems;
    };
    // Out of range and wrong kind are treated differently: volume 7 is clamped to 1.0, while
    // "loud" leaves the default, and each is reported. The number 1 is not taken for true. A key
    // the game does not know is passed over without a problem.
    for (const Case& c : {Case{R"({"masterVolume": 0.4, "mouseSensitivity": 3})", 0.4f, 3.0f, false, 0},
                          Case{R"({"masterVolume": 7, "mouseSensitivity": -1})", 1.0f, GameSettings::kMinSensitivity, false, 2},
                          Case{R"({"masterVolume": -0.5, "mouseSensitivity": 99})", 0.0f, GameSettings::kMaxSensitivity, false, 2},
                          Case{R"({"masterVolume": "loud", "invertLook": 1})", 1.0f, 1.0f, false, 2},
                          Case{R"({"invertLook": true, "somethingElse": [1, 2]})", 1.0f, 1.0f, true, 0}}) {
        write(c.json);
        problems.clear();
        const GameSettings s = GameSettings::load(file, problems);
        EXPECT_FLOAT_EQ(s.masterVolume, c.volume) << c.json;
        EXPECT_FLOAT_EQ(s.mouseSensitivity, c.sensitivity) << c.json;
        EXPECT_EQ(s.invertLook, c.invert) << c.json;
        EXPECT_EQ(problems.size(), c.problems) << c.json;
    }
}

TEST_F(GameSettingsTest, render_settings_of_the_wrong_kind_or_range_keep_their_default_or_are_clamped) {
    struct Case {
        const char* json;
        bool automatic;
        float scale;
        bool smooth;
        std::size_t problems;
    };
    // Only renderScale has a range here: 0.1 rises to kMinScale and 3 falls to 1.0, one problem
    // each. The last row has three values of the wrong kind and so three problems; 0 does not pass
    // for false.
    for (const Case& c : {Case{R"({"autoRenderScale": false, "renderScale": 0.75, "antiAliasing": false})", false, 0.75f, false, 0},
                          Case{R"({"renderScale": 0.1})", true, RenderQuality::kMinScale, true, 1},
                          Case{R"({"renderScale": 3})", true, 1.0f, true, 1},
                          Case{R"({"renderScale": "half", "antiAliasing": "fxaa", "autoRenderScale": 0})", true, 1.0f, true, 3}}) {
        write(c.json);
        problems.clear();
        const GameSettings s = GameSettings::load(file, problems);
        EXPECT_EQ(s.autoRenderScale, c.automatic) << c.json;
        EXPECT_FLOAT_EQ(s.renderScale, c.scale) << c.json;
        EXPECT_EQ(s.antiAliasing, c.smooth) << c.json;
        EXPECT_EQ(problems.size(), c.problems) << c.json;
    }
}

TEST_F(GameSettingsTest, a_frame_rate_cap_is_one_of_the_offered_choices_or_auto) {
    struct Case {
        const char* json;
        int cap;
        std::size_t problems;
    };
    // A cap is chosen from a list, so nothing is clamped or rounded to a neighbour: 75 and 60.5
    // both give the default 0 and a problem, just as text does. An absent key gives the same 0
    // without one.
    for (const Case& c : {Case{R"({"frameRateCap": 144})", 144, 0}, Case{R"({"frameRateCap": -1})", -1, 0},
                          Case{R"({"frameRateCap": 75})", 0, 1}, Case{R"({"frameRateCap": "fast"})", 0, 1},
                          Case{R"({"frameRateCap": 60.5})", 0, 1}, Case{R"({})", 0, 0}}) {
        write(c.json);
        problems.clear();
        EXPECT_EQ(GameSettings::load(file, problems).frameRateCap, c.cap) << c.json;
        EXPECT_EQ(problems.size(), c.problems) << c.json;
    }
}

// Door starts on E and loot on F. Binding door to "f" keeps the spelling given but finds loot's
// "F" regardless of case, and loot receives E. An unknown action or an empty key is refused and
// changes nothing.
TEST_F(GameSettingsTest, binding_a_key_that_another_action_has_swaps_the_two) {
    GameSettings s;
    ASSERT_TRUE(s.bindKey("door", "f"));
    EXPECT_EQ(s.keyFor("door"), "f");
    EXPECT_EQ(s.keyFor("loot"), "E") << "loot had F (any case): it takes door's old key";
    EXPECT_FALSE(s.bindKey("jump", "J"));
    EXPECT_FALSE(s.bindKey("door", ""));
    EXPECT_EQ(s.keyFor("door"), "f");
    EXPECT_EQ(s.keyFor("jump"), "");
}

TEST_F(GameSettingsTest, keys_from_a_file_never_leave_one_key_on_two_actions) {
    // Drop asks for E, which door holds by default, so door gets drop's old key G. "fly" is no
    // known action and 3 is no key name; those are the two problems, and pick stays on Q.
    write(R"({"keys": {"drop": "E", "fly": "X", "pick": 3}})");
    const GameSettings s = GameSettings::load(file, problems);
    EXPECT_EQ(s.keyFor("drop"), "E");
    EXPECT_EQ(s.keyFor("door"), "G");
    EXPECT_EQ(s.keyFor("pick"), "Q");
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(GameSettingsTest, a_save_that_cannot_be_written_says_so_and_leaves_no_temporary_file) {
    write("{}");
    // The folder this path asks for is an ordinary file, so it cannot be made whoever runs the
    // tests. A folder without write permission would not stop the superuser.
    const fs::path blocked = file / "settings.json";  // its folder is a file
    std::string error;
    EXPECT_FALSE(GameSettings{}.save(blocked, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(temporaryLeftIn(file.parent_path()));
}

TEST_F(GameSettingsTest, a_linked_settings_file_is_written_through_its_link) {
    fs::create_directories(dir / "dotfiles");
    fs::create_directories(file.parent_path());
    std::ofstream(dir / "dotfiles" / "housebreak.json") << "{}";
    // A relative link target is resolved from the folder holding the link, so this leads from
    // housebreak/ up and into dotfiles/. Renaming a new file over the link would replace the link
    // by a plain file, which the is_symlink check below would catch.
    fs::create_symlink("../dotfiles/housebreak.json", file);
    GameSettings s;
    s.masterVolume = 0.5f;
    std::string error;
    ASSERT_TRUE(s.save(file, error)) << error;
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_FALSE(temporaryLeftIn(dir / "dotfiles"));
    EXPECT_EQ(GameSettings::load(dir / "dotfiles" / "housebreak.json", problems), s);
    EXPECT_EQ(GameSettings::load(file, problems), s);
    EXPECT_TRUE(problems.empty());
}

TEST_F(GameSettingsTest, a_pipe_or_folder_in_place_of_the_file_gives_the_defaults_without_waiting) {
    fs::create_directories(file.parent_path());
    // Opening a pipe for reading waits until somebody writes to it, so a load that simply opened
    // the path would hang the test here. Each maker is a function returning void because ASSERT_EQ
    // leaves by a bare return; the path is removed after each round to make room for the next.
    for (const auto& make : {std::function<void()>([&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }),
                             std::function<void()>([&] { fs::create_directory(file); })}) {
        make();
        problems.clear();
        EXPECT_EQ(GameSettings::load(file, problems), GameSettings{});
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("cannot be read"), std::string::npos) << problems[0];
        EXPECT_TRUE(fs::exists(file)) << "what stands there is left alone";
        fs::remove(file);
    }
}

TEST_F(GameSettingsTest, only_keyboard_keys_can_be_bound) {
    GameSettings s;
    // Gamepad buttons and the loss of focus have names of the same form as keys, so they must be
    // told apart by name, in any case. A binding read from a file goes through the same rule
    // below: two are refused with a problem each, and "Keypad 5" is accepted although it has a
    // space.
    for (const char* notAKey : {"pad:a", "PAD:Start", "focus-lost", "Focus-Lost", ""}) {
        EXPECT_FALSE(s.bindKey("door", notAKey)) << notAKey;
        EXPECT_FALSE(GameSettings::isKeyName(notAKey)) << notAKey;
    }
    EXPECT_EQ(s.keyFor("door"), "E");
    write(R"({"keys": {"door": "pad:a", "pause": "focus-lost", "loot": "Keypad 5"}})");
    const GameSettings loaded = GameSettings::load(file, problems);
    EXPECT_EQ(loaded.keyFor("door"), "E");
    EXPECT_EQ(loaded.keyFor("pause"), GameSettings{}.keyFor("pause"));
    EXPECT_EQ(loaded.keyFor("loot"), "Keypad 5");
    EXPECT_EQ(problems.size(), 2u);
}

// Every row of the settings table, as the file gives it: its default when absent, a value it allows read back as
// written, one below or above its range clamped, one of the wrong kind (or a choice not offered) its default; each odd
// value named once.
TEST_F(GameSettingsTest, every_row_of_the_table_reads_validates_writes_and_reads_back) {
    ASSERT_FALSE(GameSettings::rows().empty());
    // The display's modes, as a window would have found them: the resolution row steps through them.
    Engine engine;
    Screen::displayModes = {{1920, 1080}, {1280, 720}};
    for (const SettingRow& row : GameSettings::rows()) {
        const std::string key(row.key);
        // Writes a file holding only this key and returns what the row then reads as a number. It
        // clears the problems first, so each count below belongs to one load.
        const auto read = [&](const std::string& value) {
            problems.clear();
            write("{\"" + key + "\": " + value + "}");
            return row.get(GameSettings::load(file, problems));
        };
        write("{}");
        // The default stands both in the table and in the struct's own initial values. Comparing
        // an empty file and a fresh struct with the row's fallback keeps the two from drifting
        // apart.
        EXPECT_NEAR(row.get(GameSettings::load(file, problems)), row.fallback, 1e-6) << key;
        EXPECT_NEAR(row.get(GameSettings{}), row.fallback, 1e-6) << key;
        // The address is compared, not the content: the lookup has to return the table's own row,
        // and two rows sharing one key would fail here for one of them.
        ASSERT_EQ(GameSettings::row(key), &row);

        std::vector<std::pair<std::string, double>> allowed;  // text in the file, the value it gives
        if (row.flag) {
            allowed = {{"true", 1.0}, {"false", 0.0}};
        } else if (row.size) {
            // A size also has to pass through the row's single number. The test does not assume
            // how 1920x1080 is encoded: it sets the field through the row's member pointer and
            // asks the row. Only "desktop" has a fixed value, 0.
            GameSettings hd;
            hd.*row.size = {1920, 1080};
            allowed = {{"\"desktop\"", 0.0}, {"\"1920x1080\"", row.get(hd)}};
        } else if (row.choice) {
            for (const SettingChoice& c : row.choices) allowed.emplace_back(std::to_string(c.value), c.value);
        } else {
            // Both ends belong to the range, so neither may be reported. std::to_string gives a
            // fraction six decimals, which the margin of 1e-6 allows for.
            allowed = {{std::to_string(row.low), row.low}, {std::to_string(row.high), row.high},
                       {std::to_string(row.low + row.step), row.low + row.step}};
        }
        for (const auto& [text, value] : allowed) {
            EXPECT_NEAR(read(text), value, 1e-6) << key << " = " << text;
            EXPECT_TRUE(problems.empty()) << key << " = " << text;
        }

        // The text "x" is wrong for every sort of row, including the resolution, which does take
        // text but only in the form of a size.
        EXPECT_NEAR(read("\"x\""), row.fallback, 1e-6) << key << ": a string";
        EXPECT_EQ(problems.size(), 1u) << key;
        // The EXPECT_EQ above does not stop the test, so problems may be empty here. The condition
        // avoids reading its first element and turns that case into an ordinary failure.
        EXPECT_NE(problems.empty() ? std::string::npos : problems[0].find(key), std::string::npos) << "the key is named";
        if (row.number) {
            EXPECT_NEAR(read(std::to_string(row.low - 1.0)), row.low, 1e-6) << key << ": below";
            EXPECT_EQ(problems.size(), 1u) << key;
            EXPECT_NEAR(read(std::to_string(row.high + 1.0)), row.high, 1e-6) << key << ": above";
            EXPECT_EQ(problems.size(), 1u) << key;
        } else if (row.size) {
            // Too small, too large, trailing text, and a number instead of text. A size is not
            // clamped as a number is; each of these falls back to the default with one problem.
            for (const char* wrong : {"\"10x10\"", "\"1920x99999\"", "\"1920x1080x3\"", "1920"}) {
                EXPECT_NEAR(read(wrong), row.fallback, 1e-6) << key << " = " << wrong;
                EXPECT_EQ(problems.size(), 1u) << key << " = " << wrong;
            }
        } else if (row.choice) {
            EXPECT_NEAR(read("12345"), row.fallback, 1e-6) << key << ": not offered";
            EXPECT_EQ(problems.size(), 1u) << key;
            EXPECT_NEAR(read("0.5"), row.fallback, 1e-6) << key << ": not whole";
            EXPECT_EQ(problems.size(), 1u) << key;
        } else {
            EXPECT_NEAR(read("1"), row.fallback, 1e-6) << key << ": a number for a flag";
            EXPECT_EQ(problems.size(), 1u) << key;
        }

        // A value other than the default is written and read back.
        GameSettings changed;
        // One step up from the default, except for a number whose default is already its maximum,
        // which steps down. Volume is such a row: its default 1.0 is also its upper limit, so a
        // step up could not change it.
        row.set(changed, row.stepped(row.fallback, row.fallback >= row.high && row.number ? -1 : 1));
        ASSERT_GT(std::abs(row.get(changed) - row.fallback), 1e-6) << key;
        std::string error;
        ASSERT_TRUE(changed.save(file, error)) << error;
        problems.clear();
        // The whole struct is compared, not just this row, because setting one row can move
        // another: a changed lamp count also changes the quality preset, and both have to come
        // back.
        EXPECT_EQ(GameSettings::load(file, problems), changed) << key;
        EXPECT_TRUE(problems.empty()) << key;
    }
}

// Files from before the window modes had only "fullscreen"; a file with both is one the game wrote since.
TEST_F(GameSettingsTest, the_old_fullscreen_key_still_chooses_the_window_mode) {
    struct Case {
        const char* json;
        WindowMode mode;
        std::size_t problems;
    };
    // The old key decides only when windowMode is absent. The row with windowMode 0 matters
    // because 0 is also Windowed, the default: a loader testing the value instead of the key's
    // presence would take it for missing and choose Borderless.
    for (const Case& c : {Case{R"({"fullscreen": true})", WindowMode::Borderless, 0},
                          Case{R"({"fullscreen": false})", WindowMode::Windowed, 0},
                          Case{R"({"fullscreen": true, "windowMode": 2})", WindowMode::Exclusive, 0},
                          Case{R"({"fullscreen": true, "windowMode": 0})", WindowMode::Windowed, 0},
                          Case{R"({"fullscreen": "yes"})", WindowMode::Windowed, 1}}) {
        problems.clear();
        write(c.json);
        EXPECT_EQ(GameSettings::load(file, problems).windowMode, static_cast<int>(c.mode)) << c.json;
        EXPECT_EQ(problems.size(), c.problems) << c.json;
    }
    // What the game writes now names the mode, and reads back to it.
    GameSettings s;
    s.windowMode = static_cast<int>(WindowMode::Exclusive);
    EXPECT_NE(s.toText().find("\"windowMode\": 2"), std::string::npos);
}

// The quality preset sets its four rows; a row changed by hand makes it custom, and the rows a file gives win over
// the preset it names.
TEST_F(GameSettingsTest, a_preset_sets_its_rows_and_a_hand_change_makes_it_custom) {
    const SettingRow& preset = *GameSettings::row("qualityPreset");
    const SettingRow& lamps = *GameSettings::row("lampCount");
    struct Case {
        int preset;
        bool shadows;
        int lamps;
        float floor;
        int every;
    };
    // Medium and High differ only in the render scale floor and the minimap interval. Low is the
    // one preset without shadows and with 2 lamps.
    for (const Case& c : {Case{GameSettings::kQualityLow, false, 2, 0.25f, 8},
                          Case{GameSettings::kQualityMedium, true, 4, 0.25f, 4},
                          Case{GameSettings::kQualityHigh, true, 4, 0.5f, 2}}) {
        GameSettings s;
        preset.set(s, c.preset);
        EXPECT_EQ(s.shadows, c.shadows) << c.preset;
        EXPECT_EQ(s.lampCount, c.lamps) << c.preset;
        EXPECT_FLOAT_EQ(s.renderScaleFloor, c.floor) << c.preset;
        EXPECT_EQ(s.minimapEvery, c.every) << c.preset;
        EXPECT_EQ(s.qualityPreset, c.preset);
    }
    EXPECT_EQ(GameSettings{}.qualityPreset, GameSettings::kQualityMedium) << "the rows' defaults are Medium's";

    GameSettings s;
    preset.set(s, GameSettings::kQualityHigh);
    // No preset has 3 lamps, so the four rows match none and the preset becomes Custom. It is
    // worked out from the rows after each change, so putting 4 back gives High again without
    // choosing it. The floor of 0.3 below likewise lies between the presets' 0.25 and 0.5.
    lamps.set(s, 3);
    EXPECT_EQ(s.qualityPreset, GameSettings::kQualityCustom);
    EXPECT_EQ(preset.shown(preset.get(s)), "Custom");
    lamps.set(s, 4);
    EXPECT_EQ(s.qualityPreset, GameSettings::kQualityHigh) << "back at High's values it is High again";
    GameSettings::row("renderScaleFloor")->set(s, 0.3);
    EXPECT_EQ(s.qualityPreset, GameSettings::kQualityCustom);

    // Custom is never a step of its own: the player steps between presets.
    for (int direction : {1, -1}) {
        double at = GameSettings::kQualityLow;
        // Six steps are more than there are presets, so the walk goes past the end of the list in
        // both directions, where Custom would be most likely to turn up.
        for (int i = 0; i < 6; ++i) {
            at = preset.stepped(at, direction);
            EXPECT_NE(at, GameSettings::kQualityCustom);
        }
    }

    write(R"({"qualityPreset": 0})");
    const GameSettings low = GameSettings::load(file, problems);
    EXPECT_FALSE(low.shadows) << "a file naming only the preset gets its rows";
    EXPECT_EQ(low.minimapEvery, 8);
    // Low alone would give 2 lamps. With the file's 4 in their place and shadows still off, the
    // rows fit no preset, so the loaded result is Custom although the file names Low. That is not
    // a mistake in the file, and no problem is reported.
    write(R"({"qualityPreset": 0, "lampCount": 4})");
    const GameSettings mixed = GameSettings::load(file, problems);
    EXPECT_EQ(mixed.lampCount, 4) << "the file's own row wins";
    EXPECT_FALSE(mixed.shadows);
    EXPECT_EQ(mixed.qualityPreset, GameSettings::kQualityCustom);
    EXPECT_TRUE(problems.empty());
}

TEST_F(GameSettingsTest, every_action_binding_is_written_and_read_back) {
    GameSettings s;
    // These changes cover a first key, an emptied second key, a gamepad button and an action
    // outside the short list that bindKey handles in the tests above. The bindings are compared as
    // a whole, so an untouched action that read back differently would fail as well.
    s.bindings.bind("forward", BindSlot::Key, "I");
    s.bindings.bind("forward", BindSlot::SecondKey, "");
    s.bindings.bind("door", BindSlot::Pad, "pad:leftshoulder");
    s.bindings.bind("toggleFullscreen", BindSlot::Key, "F10");
    std::string error;
    ASSERT_TRUE(s.save(file, error)) << error;
    EXPECT_EQ(GameSettings::load(file, problems).bindings, s.bindings);
    EXPECT_TRUE(problems.empty());
}

// A settings.json as the game wrote it before the settings screen had pages: the same values, nothing reported.
TEST_F(GameSettingsTest, an_older_settings_file_loads_to_the_same_values) {
    write(R"({
  "antiAliasing": false,
  "autoRenderScale": false,
  "frameRateCap": 144,
  "fullscreen": true,
  "invertLook": true,
  "keys": {
    "door": "R",
    "drop": "G",
    "loot": "F",
    "pause": "P",
    "pick": "Q"
  },
  "masterVolume": 0.3,
  "mouseSensitivity": 2.5,
  "renderScale": 0.6
}
)");
    const GameSettings s = GameSettings::load(file, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(s.antiAliasing);
    EXPECT_FALSE(s.autoRenderScale);
    EXPECT_EQ(s.frameRateCap, 144);
    EXPECT_EQ(s.windowMode, static_cast<int>(WindowMode::Borderless)) << "full screen was borderless";
    EXPECT_TRUE(s.invertLook);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.3f);
    EXPECT_FLOAT_EQ(s.mouseSensitivity, 2.5f);
    EXPECT_FLOAT_EQ(s.renderScale, 0.6f);
    EXPECT_EQ(s.keyFor("door"), "R");
    EXPECT_EQ(s.keyFor("pause"), "P");
    EXPECT_EQ(s.keyFor("loot"), "F");
    // What the old file did not know keeps its default.
    GameSettings expected;
    expected.antiAliasing = false;
    expected.autoRenderScale = false;
    expected.frameRateCap = 144;
    expected.windowMode = static_cast<int>(WindowMode::Borderless);
    expected.invertLook = true;
    expected.masterVolume = 0.3f;
    expected.mouseSensitivity = 2.5f;
    expected.renderScale = 0.6f;
    // Only door and pause differ from the defaults. The file's keys for drop, loot and pick are
    // the default G, F and Q, so they need no binding here.
    expected.bindKey("door", "R");
    expected.bindKey("pause", "P");
    EXPECT_EQ(s, expected);
}

/// `name` in backquotes, as the README writes it. Appended, not summed: GCC 12's optimiser takes a quote put before
/// a string for an overlapping copy and refuses the Release build with warnings as errors.
std::string inBackquotes(std::string_view name) {
    std::string quoted(1, '`');
    quoted.append(name).push_back('`');
    return quoted;
}

// The README's Settings section names every setting's key and every action, so the table there stays whole.
TEST(GameSettingsReadme, lists_every_setting_and_action_by_its_settings_json_name) {
    std::ifstream in(fs::path(HB_TEST_DATA) / ".." / ".." / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    // The section runs to the next heading of the same level. The search starts one character on,
    // and a "###" heading does not end it because a space must follow the two signs. If Settings
    // is the last section, the length becomes huge and substr stops at the end of the text.
    const auto from = readme.find("## Settings");
    ASSERT_NE(from, std::string::npos);
    const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
    // The backquotes are part of the search, so a name counts only when it stands whole: a longer
    // name containing "door" does not satisfy the search for door.
    for (const SettingRow& r : GameSettings::rows())
        EXPECT_NE(section.find(inBackquotes(r.key)), std::string::npos) << r.key;
    for (const PlayerAction& a : kPlayerActions)
        EXPECT_NE(section.find(inBackquotes(a.name)), std::string::npos) << a.name;
}

// Setting fields on the struct reaches the game only through apply, which copies them into static
// state that mouse look, screen, renderer and key table read. Applying the defaults at the end
// proves that old key bindings are removed and not just added to, and it leaves that state in
// order for tests run afterwards in the same process.
TEST(GameSettingsApply, takes_effect_at_once_and_two_actions_can_trade_keys) {
    Engine engine;
    GameSettings s;
    s.mouseSensitivity = 2.0f;
    s.invertLook = true;
    s.windowMode = static_cast<int>(WindowMode::Exclusive);
    s.autoRenderScale = false;
    s.renderScale = 0.6f;
    s.antiAliasing = false;
    s.bindKey("door", "F");  // loot takes E
    s.bindKey("pause", "P");
    s.apply();
    EXPECT_FLOAT_EQ(MouseLook::degreesPerPixel, 2.0f * GameSettings::kBaseDegreesPerPixel);
    EXPECT_TRUE(MouseLook::invertY);
    EXPECT_EQ(WindowMode(Screen::windowMode), WindowMode::Exclusive);
    EXPECT_EQ(WindowMode(Screen::fullScreenMode), WindowMode::Exclusive) << "F11 comes back to the mode chosen";
    EXPECT_FALSE(RenderQuality::automaticScale);
    EXPECT_FLOAT_EQ(RenderQuality::scale, 0.6f);
    EXPECT_FALSE(RenderQuality::antiAliasing);
    // The key was bound as "F" and is looked up as "f". A key without an action gives a null
    // pointer, so this one stops the test before the lines below dereference it.
    ASSERT_NE(ActionKeys::buttonsFor("f"), nullptr);
    EXPECT_EQ(*ActionKeys::buttonsFor("f"), std::vector<std::string>{"DoorButton"});
    EXPECT_EQ(*ActionKeys::buttonsFor("e"), std::vector<std::string>{"PickItemsButton"});
    EXPECT_EQ(ActionKeys::buttonsFor("escape"), nullptr) << "the old pause key is free";
    // One key can press several buttons, and their order is part of the comparison: Resume comes
    // before PauseButton.
    EXPECT_EQ(*ActionKeys::buttonsFor("p"), (std::vector<std::string>{"Resume", "PauseButton"}));
    EXPECT_EQ(*ActionKeys::buttonsFor("pad:a"), std::vector<std::string>{"DoorButton"}) << "the gamepad keeps its keys";

    // Back to the defaults: applying them again undoes every change.
    GameSettings{}.apply();
    EXPECT_FLOAT_EQ(MouseLook::degreesPerPixel, GameSettings::kBaseDegreesPerPixel);
    EXPECT_FALSE(MouseLook::invertY);
    EXPECT_EQ(WindowMode(Screen::windowMode), WindowMode::Windowed);
    EXPECT_TRUE(RenderQuality::automaticScale);
    EXPECT_TRUE(RenderQuality::antiAliasing);
    EXPECT_EQ(*ActionKeys::buttonsFor("e"), std::vector<std::string>{"DoorButton"});
    EXPECT_EQ(ActionKeys::buttonsFor("p"), nullptr);
}

// The capture moves from idle to waiting with begin, holds one key after the first offer, and is
// idle again once take has handed it out. The result of offer tells the caller whether the press
// was used up, so a false one can still act as a normal key. The state is shared and static, so
// the order of the calls matters, and cancel at the end leaves nothing waiting.
TEST(KeyCaptureTest, hands_out_only_the_one_key_pressed_while_waiting) {
    EXPECT_FALSE(KeyCapture::offer("E")) << "nobody asked";
    EXPECT_EQ(KeyCapture::take(), std::nullopt);
    KeyCapture::begin();
    EXPECT_EQ(KeyCapture::take(), std::nullopt) << "still waiting";
    EXPECT_TRUE(KeyCapture::offer("R"));
    EXPECT_FALSE(KeyCapture::offer("T")) << "only the first key is taken";
    EXPECT_EQ(KeyCapture::take(), std::optional<std::string>("R"));
    EXPECT_EQ(KeyCapture::take(), std::nullopt);
    KeyCapture::begin();
    KeyCapture::cancel();
    EXPECT_FALSE(KeyCapture::offer("R"));
}

}  // namespace
}  // namespace hb
