/*
 * Feeds JSON scenes and prefabs to the scene loader and checks either the object tree that comes
 * out or the error text that comes back. Two registered component types give the JSON fields to
 * bind to, and an in-memory asset source lets a test state its files inline. A helper puts the
 * texts into that source, runs the loader on a scene the test owns and returns an empty optional
 * on success. Broken files are rows of a table that becomes one test per row. The remaining tests
 * cover loads that succeed, swapped values, growth limits and, at the end, a source that reads a
 * real temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/SceneLoader.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"

namespace hb {
namespace {

// A component with a field for each kind of value these tests bind: bool, int, float, string,
// vector, object reference, and lists of references, strings and floats. The in-class defaults
// matter, because a test can tell that a field was bound only when the JSON value differs from
// them.
class TestLoaderProbe : public Behaviour {
    HB_COMPONENT(TestLoaderProbe)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    ObjectRef target;
    std::vector<ObjectRef> path;
    std::vector<std::string> words;
    std::vector<float> weights;
    // Fields kept in a part of the class, listed with the class's own.
    struct Part {
        // Reached through the outer object, so the JSON writes "latch" and "door" flat beside the
        // other fields, with no nested "part" object.
        int latch = 0;
        ObjectRef door;
    } part;
    // The strings given here are the keys the JSON must use, and they also appear in the expected
    // error texts, so renaming one means changing both. The last two entries take two member
    // pointers, first to the part and then to the field inside it.
    static void describe(TypeBuilder<TestLoaderProbe>& t) {
        t.field("flag", &TestLoaderProbe::flag)
            .field("count", &TestLoaderProbe::count)
            .field("speed", &TestLoaderProbe::speed)
            .field("label", &TestLoaderProbe::label)
            .field("offset", &TestLoaderProbe::offset)
            .field("target", &TestLoaderProbe::target)
            .field("path", &TestLoaderProbe::path)
            .field("words", &TestLoaderProbe::words)
            .field("weights", &TestLoaderProbe::weights)
            .field("latch", &TestLoaderProbe::part, &Part::latch)
            .field("door", &TestLoaderProbe::part, &Part::door);
    }
};
// The JSON names the component by this class name in "type", and override keys use it too, as in
// "TestLoaderProbe.speed".
HB_REGISTER(TestLoaderProbe);

// A second, smaller type, so that lookups have to tell components apart by type. Two of them on
// one object also exercise the indexed form of an override key, "TestLoaderMark[1].value".
class TestLoaderMark : public Component {
    HB_COMPONENT(TestLoaderMark)
public:
    int value = 0;
    static void describe(TypeBuilder<TestLoaderMark>& t) { t.field("value", &TestLoaderMark::value); }
};
HB_REGISTER(TestLoaderMark);

/// Scene and prefab files in memory, named like the real assets folder in error texts.
class MemorySource : public AssetSource {
public:
    // Keyed by path relative to the assets folder, such as "prefabs/door.json", without the
    // "assets/" prefix that the error texts show.
    std::map<std::string, std::string> files;
    // Writes `problem` only when the file is missing and leaves it alone on success. The loader
    // puts this text after the display name, which gives the "assets/prefabs/nope.json cannot be
    // read" that the missing_prefab row expects.
    std::optional<std::string> read(const std::string& relative, std::string& problem) const override {
        auto it = files.find(relative);
        if (it == files.end()) problem = "cannot be read";
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Adds the prefix that the tests look for at the start of an error, for example
    // "scenes/s.json" becomes "assets/scenes/s.json".
    std::string displayName(const std::string& relative) const override { return "assets/" + relative; }
};

/// Loads `sceneJson` (as assets/scenes/s.json) with the given prefabs into `scene`.
std::optional<std::string> load(Scene& scene, const std::string& sceneJson,
                                const std::map<std::string, std::string>& prefabs = {}) {
    // Lives only for this call, so a test can inspect nothing afterwards but the scene and the
    // returned error.
    MemorySource source;
    source.files["scenes/s.json"] = sceneJson;
    // Callers give bare prefab names, the same way a scene's "prefab" key does: "door.json" is
    // stored as "prefabs/door.json".
    for (const auto& [name, text] : prefabs) source.files["prefabs/" + name] = text;
    // An empty optional means the scene loaded; otherwise the value is the error text.
    return SceneLoader(source).loadFile("scenes/s.json", scene);
}

// Throws instead of returning null, so a wrong path or a missing component ends the test with a
// message naming the path rather than with a null dereference. The reference belongs to the scene
// and is valid only while the scene keeps that object.
TestLoaderProbe& probeOf(const Scene& scene, std::string_view path) {
    SceneObject* o = scene.findPath(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    auto* p = o->component<TestLoaderProbe>();
    if (!p) throw std::runtime_error("no probe on " + std::string(path));
    return *p;
}

// One row of the rejection table: a scene that must fail to load, the prefabs it uses, and what
// the error has to say.
struct BadFile {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // made of letters, digits and underscores.
    const char* name;
    std::string scene;
    std::map<std::string, std::string> prefabs;
    std::string error;  // a fragment of the error text
};

// The prefab shared by many rows and by the swap test. Its root has a probe but no mark, and its
// "Leaf" has one mark but no probe, which is what the missing-component and index-past-the-end
// overrides rely on. "./Leaf" starts at the object that holds the probe, so it means that
// instance's own leaf.
const std::string door = R"({"name": "Door", "components": [{"type": "TestLoaderProbe", "target": "./Leaf"}],
  "children": [{"name": "Leaf", "components": [{"type": "TestLoaderMark"}]}]})";

// Builds from the inside out, wrapping the text in one more parent per step. A depth of 2 gives
// three objects in a chain, and the table's depth of 80 gives 81, well past the limit of 64 named
// in the expected error.
std::string nested(int depth) {
    std::string text = R"({"name": "n"})";
    for (int i = 0; i < depth; ++i) text = R"({"name": "n", "children": [)" + text + "]}";
    return R"({"objects": [)" + text + "]}";
}

// The expected fragments pin both the place and the reason. Places are JSON pointers, so a slash
// inside an override key is written "~1": the key "Leaf/@colour" shows up as "Leaf~1@colour".
// Columns count from 1: in the second line of bad_json, two spaces, a brace, the quoted name, a
// colon and a space fill columns 1 to 11, so the stray brace is reported at column 12.
std::vector<BadFile> badFiles() {
    // Numeric rows fail at different stages. 1e400 exceeds a double and stops the parser, which
    // reports line and column; 1e300 and 1e39 fit a double but not a float, so they parse and are
    // refused with a JSON pointer. 4294967296 is 2^32, which would wrap to 0 if narrowed to a
    // 32-bit int. The last row nests 100000 arrays, and its error must shorten the value to
    // "[[...]]" instead of printing it whole.
    return {
        {"bad_json", "{\"objects\": [\n  {\"name\": }]}", {}, "assets/scenes/s.json: bad JSON: parse error at line 2, column 12"},
        {"not_an_object", "[1, 2]", {}, "assets/scenes/s.json: a scene file holds an object"},
        {"no_objects", "{}", {}, "assets/scenes/s.json: missing \"objects\""},
        {"unknown_top_key", R"({"objects": [], "lights": 1})", {}, "s.json: /lights: unknown key 'lights'"},
        {"objects_not_array", R"({"objects": {}})", {}, "/objects: \"objects\" wants an array, found {}"},
        {"missing_name", R"({"objects": [{"name": "A"}, {"tag": "x"}]})", {}, "s.json: /objects/1: missing 'name'"},
        {"name_not_string", R"({"objects": [{"name": 3}]})", {}, "/objects/0/name: 'name' wants a string, found 3"},
        {"empty_name", R"({"objects": [{"name": ""}]})", {}, "/objects/0/name: 'name' is empty"},
        {"unknown_object_key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", {},
         "/objects/0/positon: unknown key 'positon'"},
        {"short_position", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {},
         "/objects/0/position: 'position' wants an [x, y, z] array of numbers, found [1,2]"},
        {"active_not_bool", R"({"objects": [{"name": "A", "active": 1}]})", {}, "/objects/0/active: 'active' wants true or false"},
        {"children_not_array", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})", {},
         "/objects/0/children: 'children' wants an array"},
        {"object_not_object", R"({"objects": [{"name": "A", "children": ["B"]}]})", {},
         "/objects/0/children/0: an object is a JSON object, found \"B\""},
        {"unknown_type", R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderMark"}, {"type": "Nope"}]}]})", {},
         "/objects/0/components/1/type: unknown component type 'Nope'"},
        {"missing_type", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})", {},
         "/objects/0/components/0: missing 'type'"},
        {"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "speeed": 1}]}]})", {},
         "/objects/0/components/0/speeed: unknown field 'speeed' of TestLoaderProbe"},
        {"float_wants_number", R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "speed": "fast"}]}]})",
         {}, "/objects/0/components/0/speed: field 'speed' of TestLoaderProbe wants a number, found \"fast\""},
        {"int_wants_integer", R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "count": 2.5}]}]})",
         {}, "/components/0/count: field 'count' of TestLoaderProbe wants an integer, found 2.5"},
        {"int_out_of_range",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "count": 4294967296}]}]})", {},
         "/components/0/count: field 'count' of TestLoaderProbe is out of the integer range"},
        {"enabled_not_bool", R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderMark", "enabled": "no"}]}]})",
         {}, "/components/0/enabled: 'enabled' wants true or false"},
        {"string_list_element",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "words": ["a", 1]}]}]})", {},
         "/objects/0/components/0/words/1: field 'words' of TestLoaderProbe wants a string, found 1"},
        {"path_element_not_path",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "path": ["A", 3]}]}]})", {},
         "/objects/0/components/0/path/1: field 'path' of TestLoaderProbe wants an object path"},
        {"dangling_list_reference", R"({"objects": [{"name": "P1"}, {"name": "Police", "components": [
            {"type": "TestLoaderMark"}, {"type": "TestLoaderProbe", "path": ["P1", "P9"]}]}]})", {},
         "assets/scenes/s.json: /objects/1/components/1/path/1: no object named 'P9'"},
        {"dangling_child_reference", R"({"objects": [{"name": "HUD", "children": [{"name": "Door"}]},
            {"name": "B", "components": [{"type": "TestLoaderProbe", "target": "HUD/Door/#0"}]}]})", {},
         "/objects/1/components/0/target: 'HUD/Door' has no child '#0'"},
        {"empty_path_segment", R"({"objects": [{"name": "B", "components": [{"type": "TestLoaderProbe", "target": "B//C"}]}]})",
         {}, "/objects/0/components/0/target: empty name in the path 'B//C'"},
        {"missing_prefab", R"({"objects": [{"prefab": "nope.json"}]})", {},
         "/objects/0/prefab: missing prefab 'nope.json' (assets/prefabs/nope.json cannot be read)"},
        {"prefab_cycle", R"({"objects": [{"prefab": "a.json"}]})",
         {{"a.json", R"({"name": "A", "children": [{"prefab": "b.json"}]})"}, {"b.json", R"({"prefab": "a.json"})"}},
         "assets/prefabs/b.json: /prefab: prefab cycle: a.json -> b.json -> a.json"},
        {"prefab_names_itself", R"({"objects": [{"prefab": "a.json"}]})", {{"a.json", R"({"prefab": "./a.json"})"}},
         "prefab cycle: a.json -> a.json"},
        {"bad_json_in_prefab", R"({"objects": [{"name": "X"}, {"prefab": "door.json"}]})", {{"door.json", "{\"name\": \"Door\",}"}},
         "assets/prefabs/door.json: bad JSON: parse error at line 1, column 17"},
        {"error_inside_nested_prefab", R"({"objects": [{"prefab": "house.json"}]})",
         {{"house.json", R"({"name": "House", "children": [{"prefab": "door.json"}]})"},
          {"door.json", R"({"name": "Door", "components": [{"type": "Nope"}]})"}},
         "assets/prefabs/door.json: /components/0/type: unknown component type 'Nope' (in prefab 'door.json' used at "
         "assets/prefabs/house.json: /children/0, prefab 'house.json' used at assets/scenes/s.json: /objects/0)"},
        {"relative_reference_outside_prefab", R"({"objects": [{"prefab": "door.json", "overrides": {"@name": "D2"}},
            {"name": "B", "components": [{"type": "TestLoaderProbe", "target": "./Handle"}]}]})", {{"door.json", door}},
         "/objects/1/components/0/target: 'B' has no child 'Handle'"},
        {"unknown_instance_key", R"({"objects": [{"prefab": "door.json", "override": {}}]})", {{"door.json", door}},
         "/objects/0/override: unknown key 'override'"},
        {"override_missing_object", R"({"objects": [{"prefab": "door.json", "overrides": {"Frame/TestLoaderMark.value": 1}}]})",
         {{"door.json", door}}, "/objects/0/overrides/Frame~1TestLoaderMark.value: prefab 'door.json' has no object 'Frame'"},
        {"override_missing_component", R"({"objects": [{"prefab": "door.json", "overrides": {"Leaf/TestLoaderProbe.speed": 1}}]})",
         {{"door.json", door}}, "/objects/0/overrides/Leaf~1TestLoaderProbe.speed: prefab 'door.json' has no TestLoaderProbe on 'Leaf'"},
        {"override_index_past_end", R"({"objects": [{"prefab": "door.json", "overrides": {"Leaf/TestLoaderMark[1].value": 1}}]})",
         {{"door.json", door}}, "prefab 'door.json' has only 1 TestLoaderMark on 'Leaf'"},
        {"override_unknown_field", R"({"objects": [{"prefab": "door.json", "overrides": {"TestLoaderProbe.sped": 1}}]})",
         {{"door.json", door}}, "/objects/0/overrides/TestLoaderProbe.sped: unknown field 'sped' of TestLoaderProbe"},
        {"override_wrong_type", R"({"objects": [{"prefab": "door.json", "overrides": {"TestLoaderProbe.flag": "yes"}}]})",
         {{"door.json", door}}, "/overrides/TestLoaderProbe.flag: field 'flag' of TestLoaderProbe wants true or false"},
        {"override_bad_key", R"({"objects": [{"prefab": "door.json", "overrides": {"Leaf/TestLoaderMark": 1}}]})",
         {{"door.json", door}}, "/overrides/Leaf~1TestLoaderMark: an override key reads"},
        {"override_unknown_property", R"({"objects": [{"prefab": "door.json", "overrides": {"Leaf/@colour": 1}}]})",
         {{"door.json", door}}, "/overrides/Leaf~1@colour: unknown object property '@colour'"},
        {"overrides_not_object", R"({"objects": [{"prefab": "door.json", "overrides": [1]}]})", {{"door.json", door}},
         "/objects/0/overrides: 'overrides' wants an object"},
        {"nested_too_deep", nested(80), {}, "objects nested deeper than 64"},
        {"number_past_a_double", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e400, 0]}]}", {},
         "assets/scenes/s.json: bad JSON: number overflow parsing '1e400' at line 2, column"},
        {"number_past_a_double_in_prefab", R"({"objects": [{"prefab": "door.json"}]})",
         {{"door.json", R"({"name": "Door", "scale": -1e999})"}}, "assets/prefabs/door.json: bad JSON: number overflow"},
        {"position_past_a_float", R"({"objects": [{"name": "A"}, {"name": "B", "position": [0, 0, 1e300]}]})", {},
         "/objects/1/position/2: 'position' is too large: 1e+300"},
        {"scale_past_a_float", R"({"objects": [{"name": "A", "scale": 1e39}]})", {}, "/objects/0/scale: 'scale' is too large"},
        {"field_past_a_float",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe", "weights": [1, -1e40]}]}]})", {},
         "/objects/0/components/0/weights/1: field 'weights' of TestLoaderProbe is too large"},
        {"deeply_nested_value",
         R"({"objects": [{"name": "A", "position": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}", {},
         "/objects/0/position: 'position' wants an [x, y, z] array of numbers, found [[...]]"},
    };
}

// Needs no set-up of its own; it exists to carry one table row as the test parameter.
class SceneLoaderRejects : public ::testing::TestWithParam<BadFile> {};

// Runs once per table row. The presence check is an ASSERT because the next step dereferences the
// error.
TEST_P(SceneLoaderRejects, the_file_with_where_and_what) {
    Scene scene("S", 0);
    const auto error = load(scene, GetParam().scene, GetParam().prefabs);
    ASSERT_TRUE(error.has_value());
    // A substring match, so a row may leave out the start of the message when another row already
    // covers it.
    EXPECT_NE(error->find(GetParam().error), std::string::npos) << "error text: " << *error;
}

// The lambda names each case after its row, so a failing run shows "missing_name" rather than an
// index.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneLoaderRejects, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// Most values differ from the probe's defaults, so a field that was skipped would be noticed. The
// null "target" and the empty "path" equal the defaults, and for them the test shows that these
// forms are accepted and leave the reference and the list empty.
TEST(SceneLoader, binds_every_field_kind_and_the_enabled_flag) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [{"name": "A", "components": [{"type": "TestLoaderProbe",
        "flag": true, "count": -7, "speed": 2.5, "label": "main_door", "offset": [1, 2, 3], "target": null,
        "path": [], "words": ["x", "y"], "weights": [0.5, 1], "latch": 3, "enabled": false}]}]})");
    ASSERT_FALSE(error) << *error;
    const auto& p = probeOf(scene, "A");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "main_door");
    EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
    EXPECT_FALSE(p.target);
    EXPECT_TRUE(p.path.empty());
    EXPECT_EQ(p.words, (std::vector<std::string>{"x", "y"}));
    // The JSON holds 0.5 and a plain integer 1, so this also shows that a float list accepts
    // integers. Both values are exact in a float, which makes the exact comparison valid.
    EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(p.part.latch, 3);
    // "enabled" is not among the fields the probe describes; the loader handles it for components
    // in general, as the enabled_not_bool row shows with the other type.
    EXPECT_FALSE(p.enabled);
}

// "Police" comes first in the file and names objects that come later, so references can be
// resolved only once the whole tree exists. Resolving them while objects are being created would
// fail here.
TEST(SceneLoader, resolves_references_that_point_forward_and_into_children) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [
        {"name": "Police", "components": [{"type": "TestLoaderProbe", "target": "HUD/DoorButton",
                                           "path": ["PathPoint2", "HUD/#1", "PathPoint1"], "door": "HUD/Other"}]},
        {"name": "PathPoint1"}, {"name": "PathPoint2", "active": false},
        {"name": "HUD", "children": [{"name": "DoorButton"}, {"name": "Other"}]}]})");
    ASSERT_FALSE(error) << *error;
    const auto& p = probeOf(scene, "Police");
    EXPECT_EQ(p.target.get(), scene.findPath("HUD/DoorButton"));
    ASSERT_EQ(p.path.size(), 3u);
    // "PathPoint2" is inactive, so the lookup that includes inactive objects is used. The
    // reference itself must bind regardless of the active flag.
    EXPECT_EQ(p.path[0].get(), scene.findIncludingInactive("PathPoint2"));
    // "#1" picks a child by position counting from zero, so "HUD/#1" is the second child, "Other".
    EXPECT_EQ(p.path[1].get(), scene.findPath("HUD/Other"));
    EXPECT_EQ(p.path[2].get(), scene.findPath("PathPoint1"));
    // A reference inside the nested part must be resolved like one held directly by the component.
    EXPECT_EQ(p.part.door.get(), scene.findPath("HUD/Other"));
}

// A parent comes before its children, and a child's whole subtree comes before the next sibling,
// so "A/A1/A1a" precedes "A/A2". Code that walks the scene's object list sees this order.
TEST(SceneLoader, keeps_children_in_file_order_and_creates_depth_first) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [
        {"name": "A", "children": [{"name": "A1", "children": [{"name": "A1a"}]}, {"name": "A2"}]}, {"name": "B"}]})");
    ASSERT_FALSE(error) << *error;
    std::vector<std::string> order;
    for (const auto& o : scene.objects()) order.push_back(o->path());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A/A1", "A/A1/A1a", "A/A2", "B"}));
    EXPECT_EQ(scene.findPath("A/#1"), scene.findPath("A/A2"));
}

// Covers the two spellings of "scale", a single number and an array, and the difference between an
// object's own active flag and its state under an inactive parent.
TEST(SceneLoader, sets_transforms_tags_and_inactive_objects) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [
        {"name": "Car", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
         "children": [{"name": "Wheel", "position": [1, 0, 0], "scale": [1, 2, 3]}]},
        {"name": "FailedPanel", "active": false, "children": [{"name": "Retry"}]}]})");
    ASSERT_FALSE(error) << *error;
    SceneObject* car = scene.findPath("Car");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->tag, "Player");
    // Rotation is in degrees: a quarter turn about +y takes forward from +z to +x. The tolerance
    // absorbs the rounding of the rotation.
    EXPECT_NEAR(car->transform.forward().x, 1.0f, 1e-5f);
    // A single number applies to all three axes.
    EXPECT_EQ(car->transform.localScale(), glm::vec3(2.0f));
    // The wheel's local +x, scaled by 2 and turned a quarter about +y, points along world -z.
    const glm::vec3 wheel = scene.findPath("Car/Wheel")->transform.position();
    // Local (1, 0, 0) becomes (2, 0, 0) after the scale and (0, 0, -2) after the turn; added to
    // the car's (1, 2, 3) this gives (1, 2, 1).
    EXPECT_NEAR(glm::distance(wheel, glm::vec3(1, 2, 1)), 0.0f, 1e-5f);
    // Local scale stays as written in the file; the car's scale of 2 is not multiplied into it.
    EXPECT_EQ(scene.findPath("Car/Wheel")->transform.localScale(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(scene.findPath("FailedPanel")->activeSelf());
    // "Retry" keeps its own flag on. It is off in the scene only because its parent is, and that
    // is enough for the name lookup below to skip it.
    EXPECT_TRUE(scene.findPath("FailedPanel/Retry")->activeSelf());
    EXPECT_FALSE(scene.findPath("FailedPanel/Retry")->activeInScene());
    EXPECT_EQ(scene.find("Retry"), nullptr);
}

// The first instance uses every way of changing a prefab: its own name, tag and position replace
// those of the root, "overrides" reach into the copy, and its components and children are added to
// what the prefab brings. The second changes only the name, which makes it the control.
TEST(SceneLoader, prefab_instances_take_overrides_and_keep_their_own_references) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [
        {"prefab": "door.json", "name": "main_door", "tag": "main_door", "position": [0, 0, 5],
         "overrides": {"TestLoaderProbe.speed": 90, "Leaf/TestLoaderMark.value": 3, "Leaf/TestLoaderMark[1].value": 4,
                       "Leaf/@active": false, "TestLoaderProbe.path": ["door5/Leaf"]},
         "components": [{"type": "TestLoaderMark", "value": 9}],
         "children": [{"name": "Knob"}]},
        {"prefab": "door.json", "name": "door5"}]})",
                            {{"door.json", R"({"name": "Door", "tag": "door",
          "components": [{"type": "TestLoaderProbe", "speed": 45, "target": "./Leaf"}],
          "children": [{"name": "Leaf", "components": [{"type": "TestLoaderMark", "value": 1}, {"type": "TestLoaderMark"}]}]})"}});
    ASSERT_FALSE(error) << *error;
    SceneObject* mainDoor = scene.findPath("main_door");
    ASSERT_TRUE(mainDoor);
    EXPECT_EQ(mainDoor->tag, "main_door");
    EXPECT_EQ(mainDoor->transform.localPosition(), glm::vec3(0, 0, 5));
    const auto& p = probeOf(scene, "main_door");
    EXPECT_FLOAT_EQ(p.speed, 90.0f);
    // "./Leaf" comes from the prefab text, yet it must lead to the leaf of this instance and not
    // to the one in "door5".
    EXPECT_EQ(p.target.get(), scene.findPath("main_door/Leaf"));
    ASSERT_EQ(p.path.size(), 1u);
    // This path came in through an override and is looked up from the top of the scene, so it can
    // name a later instance.
    EXPECT_EQ(p.path[0].get(), scene.findPath("door5/Leaf"));
    const auto& leaf = *scene.findPath("main_door/Leaf");
    EXPECT_FALSE(leaf.activeSelf());
    // The casts rely on components keeping file order, with both of the leaf's components being
    // marks. A key without an index means the first of its type, so the plain key sets this one to
    // 3 and "[1]" sets the next to 4.
    EXPECT_EQ(static_cast<TestLoaderMark&>(*leaf.components()[0]).value, 3);
    EXPECT_EQ(static_cast<TestLoaderMark&>(*leaf.components()[1]).value, 4);
    // The prefab's root has no mark, so the one found here is the component the instance added.
    EXPECT_EQ(mainDoor->component<TestLoaderMark>()->value, 9);
    // The prefab's own "Leaf" is child 0, and children added by the instance follow it, so "Knob"
    // is child 1.
    EXPECT_EQ(scene.findPath("main_door/#1"), scene.findPath("main_door/Knob"));

    // The second instance is untouched by the first one's overrides and points at its own leaf.
    const auto& q = probeOf(scene, "door5");
    EXPECT_EQ(scene.findPath("door5")->tag, "door");
    EXPECT_FLOAT_EQ(q.speed, 45.0f);
    EXPECT_EQ(q.target.get(), scene.findPath("door5/Leaf"));
    EXPECT_TRUE(scene.findPath("door5/Leaf")->activeSelf());
}

// The override says "Front", the name given inside the house prefab, not "Door". Inner instances
// must therefore have their names before the outer overrides are applied. Using door.json twice
// side by side is also not a cycle; only a prefab that contains itself is.
TEST(SceneLoader, nests_prefabs_inside_prefabs) {
    Scene scene("S", 0);
    const auto error = load(scene, R"({"objects": [{"prefab": "house.json", "overrides": {"Front/TestLoaderProbe.count": 2}}]})",
                            {{"house.json", R"({"name": "House", "children": [
                                {"prefab": "door.json", "name": "Front"}, {"prefab": "door.json", "name": "Back"}]})"},
                             {"door.json", R"({"name": "Door", "components": [{"type": "TestLoaderProbe", "count": 1}]})"}});
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(probeOf(scene, "House/Front").count, 2);
    EXPECT_EQ(probeOf(scene, "House/Back").count, 1);
}

// Replaces each value of a valid scene in turn with values of other kinds and requires the loader
// to either accept the result or return a located error. An exception or a crash fails the test.
TEST(SceneLoader, any_value_swapped_for_another_kind_loads_or_is_rejected_by_file_and_path) {
    using nlohmann::json;
    // Only keys present here get swapped, so a new key of the format must be added to this text to
    // be covered.
    const json good = json::parse(R"({"objects": [
        {"prefab": "door.json", "name": "main_door", "position": [0, 0, 5], "overrides": {"Leaf/TestLoaderMark.value": 3}},
        {"name": "Police", "tag": "Player", "active": false, "scale": 2, "components": [{"type": "TestLoaderProbe",
          "count": 1, "speed": 2.5, "flag": true, "label": "x", "offset": [1, 2, 3], "target": "main_door/Leaf",
          "path": ["Police"], "words": ["a"], "weights": [1]}], "children": [{"name": "Ray"}]}]})");
    // The untouched scene has to load first; otherwise every variant could be refused for the same
    // unrelated reason and the loop would prove nothing. The lambda gives this check a scene of
    // its own.
    ASSERT_FALSE([&] { Scene s("S", 0); return load(s, good.dump(), {{"door.json", door}}); }());

    // Every place in the document, by JSON pointer.
    std::vector<json::json_pointer> places;
    // Held in a std::function so that the lambda can call itself by name. A container is recorded
    // before its contents, so whole objects and arrays are swapped as well as single values.
    const std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& j, const json::json_pointer& at) {
        places.push_back(at);
        if (j.is_object())
            for (const auto& [k, v] : j.items()) walk(v, at / k);
        else if (j.is_array())
            for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], at / i);
    };
    // The empty pointer is the document itself, so the top-level object is swapped too.
    walk(good, json::json_pointer());
    for (const auto& at : places) {
        for (const json& other : {json(nullptr), json(-1), json(0.5), json("P9"), json::array(), json::object(),
                                  json::array({1, 2, 3}), json(true)}) {
            // Starts again from the valid document, so each variant has exactly one value
            // replaced.
            json bad = good;
            bad[at] = other;
            // A fresh scene for each variant keeps objects left by an earlier load from affecting
            // this one.
            Scene scene("S", 0);
            const auto error = load(scene, bad.dump(), {{"door.json", door}});
            // Success is allowed, since some swaps remain valid, such as another string for the
            // label. Only a refusal is checked, and it must begin with the file's display name.
            if (error) {
                EXPECT_TRUE(error->starts_with("assets/")) << at.to_string() << " = " << other << ": " << *error;
            }
        }
    }
}

// Both comment styles are accepted in a scene file, though plain JSON has none.
TEST(SceneLoader, accepts_comments_and_refuses_a_live_scene) {
    Scene scene("S", 0);
    EXPECT_FALSE(load(scene, "{\"objects\": [ // the hall\n {\"name\": \"A\"} /* lit */ ]}"));
    // From here on the scene counts as running. The next file is valid and empty, so the refusal
    // can come only from the state of the scene.
    scene.awaken();
    const auto error = load(scene, R"({"objects": []})");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("already running"), std::string::npos);
}

// Small files that multiply: each prefab places `fanOut` of the next, `levels` deep.
std::map<std::string, std::string> prefabBomb(int levels, int fanOut, const std::string& extra = "") {
    // With 3 levels and a fan-out of 2, p0 places p1 twice and p1 places p2 twice: three small
    // files that stand for 1 + 2 + 4 = 7 objects.
    std::map<std::string, std::string> prefabs;
    for (int level = 0; level < levels; ++level) {
        std::string children;
        // The first condition leaves the deepest prefab without children, so no file refers to a
        // prefab that does not exist.
        for (int i = 0; level + 1 < levels && i < fanOut; ++i)
            children += std::string(i ? "," : "") + R"({"prefab": "p)" + std::to_string(level + 1) + R"(.json"})";
        // `extra` is the inside of the components array, already separated by commas; an empty
        // string gives an empty array.
        prefabs["p" + std::to_string(level) + ".json"] =
            R"({"name": "P)" + std::to_string(level) + R"(", "components": [)" + extra + R"(], "children": [)" + children + "]}";
    }
    return prefabs;
}

// Each of these once loaded for half a minute and gigabytes before running out of memory, or crashed.
TEST(SceneLoader, a_scene_that_would_make_too_much_is_refused_naming_the_file) {
    // One entry plus 39 more with leading commas makes a list of 40 components.
    std::string probes = R"({"type": "TestLoaderProbe"})";
    for (int i = 0; i < 39; ++i) probes += R"(,{"type": "TestLoaderProbe"})";
    // Each case aims at a different limit. Seven levels of 40 would end in 40^6, about 4.1 billion
    // objects. Three levels of 80 make only 1 + 80 + 6400 = 6481 objects, but with 40 components
    // each that is 259240 components. The last is a single chain, so depth is the only thing that
    // grows.
    const struct {
        const char* what;
        std::map<std::string, std::string> prefabs;
        const char* expected;
    } cases[] = {
        {"forty of forty of forty, six deep", prefabBomb(7, 40), "objects in one scene"},
        {"forty components on each of thousands", prefabBomb(3, 80, probes), "components in one scene"},
        {"prefabs nested past the limit", prefabBomb(SceneLimits::kPrefabDepth + 4, 1), "prefabs nested deeper than"},
    };
    for (const auto& c : cases) {
        Scene scene("S", 0);
        const auto error = load(scene, R"({"objects": [{"prefab": "p0.json"}]})", c.prefabs);
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.expected), std::string::npos) << c.what << ": " << *error;
        // The error must name one of the prefab files, because the scene file itself holds just
        // one innocent-looking instance.
        EXPECT_NE(error->find("assets/prefabs/p"), std::string::npos) << c.what << ": " << *error;
    }
}

// A file past the size limit, or not a file at all, is refused unread, by name: a 200 MB scene once took 27 s and
// 6.6 GB, a pipe in place of a prefab hung the load.
TEST(FolderSource, a_file_too_big_or_not_a_file_is_refused_unread_with_the_reason) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hb-source-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    // One byte past the limit, so the boundary itself is tested. The temporary stream closes at
    // the end of the statement, which puts the content on disk before the source looks at it.
    std::ofstream(dir / "prefabs" / "big.json") << std::string(FolderSource::kMaxFileBytes + 1, ' ');
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would wait
    // forever; the source has to recognise the kind of file first.
    ASSERT_EQ(mkfifo((dir / "prefabs" / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "prefabs" / "folder.json");
    std::ofstream(dir / "prefabs" / "fine.json") << "{}";
    const FolderSource source(dir);
    // The reasons must differ by kind, so that a folder or a pipe is not reported merely as
    // unreadable.
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {{"prefabs/big.json", "is bigger than"}, {"prefabs/pipe.json", "is a pipe"},
                 {"prefabs/folder.json", "is a folder"}, {"prefabs/none.json", "cannot be read"}};
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(source.read(c.file, problem)) << c.file;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << ": " << problem;
    }
    std::string problem;
    // The control case: a regular small file in the same folder is returned unchanged.
    EXPECT_EQ(source.read("prefabs/fine.json", problem), "{}");
    Scene scene("S", 0);
    std::ofstream(dir / "s.json") << R"({"objects": [{"prefab": "pipe.json"}]})";
    // Repeats the pipe case through the loader, to show that the source's reason reaches the final
    // error next to the prefab's name. The scene says just "pipe.json", and the loader finds it
    // under "prefabs/".
    const auto error = SceneLoader(source).loadFile("s.json", scene);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("pipe.json is a pipe"), std::string::npos) << *error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hb
