// Level files: every kind of field read as written, references resolved after the whole file (forward ones too)
// and before anything initialises, one precise message per problem with nothing left behind, a dump that loads
// back to the same dump, and copies of loaded trees that point into themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/LevelFixture.h"
#include "platform/render/Light.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft::testing {
namespace {

// Drives a real Runtime's loader with scenes, mostly JSON written inline in the test, and compares
// exact results: the returned messages, the fields of the components made and the order of Awake
// calls in the shared HookLog. SetUp prepares a new runtime for each test and empties the log.
// Load passes text in, and an empty list of messages means success, which tests assert before they
// follow pointers into the scene. Refused input is mostly in one table that a single loop runs
// through one runtime. Roomy and Stocker, declared further down, act during TakeRoom to show when
// the loader calls it.
class LevelLoaderTest : public ::testing::Test {
 protected:
  // The log is a static that outlives the fixture, so lines written by an earlier test would still
  // be in it. Several tests compare the whole log and need it empty before they load anything.
  void SetUp() override {
    PrepareLevelRuntime(runtime);
    HookLog().clear();
  }
  // The text comes from the string; "t.json" is the name the loader puts at the start of its
  // messages, so expected errors begin with it. The result has one entry per problem and is empty
  // when the scene loaded.
  std::vector<std::string> Load(const std::string& text) {
    return runtime.scenes().loader().LoadSceneText(text, "t.json");
  }
  // Asks for indented output, which puts a space after each colon. The substring checks in the
  // round-trip test, such as "speed": 0.1, depend on that spacing.
  std::string Dump() { return runtime.scenes().loader().Dump(runtime.activeScene()).dump(1); }

  // Held by value, so it is made and torn down with the fixture. A test that expects an object
  // count of 0 relies on no other test having used the same runtime.
  Runtime runtime;
};

// Used by the loading test and the round-trip test, so a change here affects both. The line
// starting with // is inside the string and reaches the loader, which must therefore accept
// comments. Two objects are called Machine, a child of the inactive Workshop (marker 2) and a
// later root (marker 3), so a lookup by bare name instead of by path would bind the wrong one.
constexpr const char* kEveryField = R"({
  // A forward reference (to Machine, after this object) and one of every field kind.
  "objects": [
    {"name": "Panel", "tag": "Sign", "layer": 7, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Gauge", "fields": {
       "count": 4, "speed": 0.1, "on": true, "label": "hello", "mood": "Angry", "size": [1, 2], "offset": [1, 2, 3],
       "weights": [1, 2, 3, 4], "turn": [10, 20, 30], "tint": "#ff000080", "target": "Workshop/Machine",
       "marker": "Workshop/Machine", "material": "Gold", "points": ["Panel", null, {"prefab": "Gem"}],
       "rows": [{"price": 5, "point": "Workshop"}]}},
       {"type": "Marker", "enabled": false, "fields": {"id": 1}}]},
    {"name": "Workshop", "active": false, "children": [
      {"name": "Machine", "components": [{"type": "Marker", "fields": {"id": 2}}]}]},
    {"name": "Machine", "components": [{"type": "Marker", "fields": {"id": 3}}]}
  ]
})";

// Checks the object's own properties first, then the Gauge fields, then the Awake log. Values that
// pass through rotations are compared with a tolerance, the others directly.
TEST_F(LevelLoaderTest, EveryKindOfFieldLoadsAndReferencesAreResolvedBeforeAwake) {
  ASSERT_EQ(Load(kEveryField), std::vector<std::string>{});
  GameObject* panel = runtime.Find("Panel");
  // Find has to reach inactive objects as well: Workshop is written with "active": false and
  // Machine is its child.
  GameObject* machine = runtime.Find("Workshop/Machine");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(panel->tag(), "Sign");
  EXPECT_EQ(panel->layer(), 7);
  EXPECT_EQ(panel->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(panel->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(panel->transform().localScale(), Vector3(2));
  EXPECT_FALSE(runtime.Find("Workshop")->activeSelf());

  Gauge& g = *panel->GetComponent<Gauge>();
  EXPECT_EQ(g.count, 4);
  EXPECT_FLOAT_EQ(g.speed, 0.1f);
  EXPECT_TRUE(g.on);
  EXPECT_EQ(g.label, "hello");
  EXPECT_EQ(g.mood, Mood::Angry);
  EXPECT_EQ(g.size, Vector2(1, 2));
  EXPECT_EQ(g.weights, Vector4(1, 2, 3, 4));
  // The file gives three angles but the field is a Quaternion, so the check converts back to
  // angles and allows for rounding. Of [10, 20, 30] it looks at the last, 30.
  EXPECT_NEAR(math::EulerAngles(g.turn).z, 30.0f, 1e-3f);
  // The digits are read in pairs: ff is 255/255 = 1 for red, 00 is 0 for green and blue, and the
  // fourth pair, 80, is 128/255 (about 0.502) for alpha.
  EXPECT_EQ(g.tint, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(g.target.get(), machine);  // the path, not the later root of the same name
  EXPECT_EQ(g.marker.get(), machine->GetComponent<Marker>());
  // Looking at marker after the load cannot tell when it was bound. Gauge sets this flag inside
  // Awake from the reference itself, so it is true only if binding came first, even though Machine
  // stands later in the file than Panel.
  EXPECT_TRUE(g.sawMarkerAtAwake);
  // The material is found by its name among assets of the Material type; PrepareLevelRuntime added
  // "Gold" beforehand.
  EXPECT_EQ(g.material.get(), runtime.assets().Get<Material>("Gold"));
  // The null entry counts: it stays in the list as an empty reference, so the elements after it
  // keep their positions. An assert is used because the next lines index into the list.
  ASSERT_EQ(g.points.size(), 3u);
  // An object may name itself: the list belongs to a component on Panel, and its first path is
  // "Panel".
  EXPECT_EQ(g.points[0].get(), panel);
  EXPECT_FALSE(g.points[1]);
  EXPECT_EQ(g.points[2]->name(), "Gem");
  EXPECT_FALSE(g.points[2]->activeInHierarchy());  // a template, never initialised
  ASSERT_EQ(g.rows.size(), 1u);
  EXPECT_EQ(g.rows[0].price, 5);
  // References inside a record in a list are bound in the same way as references that are fields
  // of the component.
  EXPECT_EQ(g.rows[0].point.get(), runtime.Find("Workshop"));
  // Index 1 is the second component in the file, the Marker with "enabled": false. It still
  // appears in the log below, so being disabled does not hold back Awake; being under an inactive
  // object does.
  EXPECT_FALSE(panel->components()[1]->enabled());

  // Awake in document order; the inactive Workshop's marker and the template's wait for activation.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Marker 1 Awake", "Marker 3 Awake"}));
}

// Compares text with text: load, dump, load the dump into a second runtime, dump again. A field
// missing from both dumps would go unnoticed by that comparison, so the searches at the end check
// that particular entries are really written.
TEST_F(LevelLoaderTest, DumpLoadsBackToTheSameDump) {
  ASSERT_EQ(Load(kEveryField), std::vector<std::string>{});
  std::string first = Dump();
  // Component types and assets are registered per runtime, so the second one needs the same
  // preparation before it can read Gauge, Marker or "Gold".
  Runtime again;
  PrepareLevelRuntime(again);
  ASSERT_EQ(again.scenes().loader().LoadSceneText(first, "dump.json"), std::vector<std::string>{});
  EXPECT_EQ(again.scenes().loader().Dump(again.activeScene()).dump(1), first);
  // The colour went in as "#ff000080" and comes out as an array of numbers, so the reload above
  // also shows that the loader accepts the array form.
  EXPECT_NE(first.find(R"("tint": [)"), std::string::npos);
  EXPECT_NE(first.find(R"("speed": 0.1,)"), std::string::npos);  // floats as typed, not 0.10000000149011612
  // A reference to a template is written as the prefab's name, since a template has no path in the
  // scene that a reload could look up.
  EXPECT_NE(first.find(R"("prefab": "Gem")"), std::string::npos);
}

// One row of the table below: a label for failure output, the scene text, and the complete list of
// messages in the order expected. The list is compared as a whole, so a missing, extra or
// reordered message fails the case.
struct BadCase {
  const char* what;
  std::string scene;
  std::vector<std::string> errors;
};

// Takes the inside of the "fields" object without its braces: "count": 2.5 becomes "fields":
// {"count": 2.5}. The object is called Root, so a case can refer to it by that path, and its Gauge
// sits at /objects/0/components/0.
std::string OneGauge(const std::string& fields) {
  return R"({"objects": [{"name": "Root", "components": [{"type": "Gauge", "fields": {)" + fields + "}}]}]}";
}

// A scene with what the Maker prefab needs around it and one more object, the instance under test.
std::string WithMaker(const std::string& object) {
  // Shared comes first and takes index 0, so messages about the object under test start at
  // /objects/1. Without Shared the Maker prefab adds an error of its own, because its points[1]
  // names that object.
  return R"({"objects": [{"name": "Shared"}, )" + object + "]}";
}

// Besides the wording, the cases fix which follow-on errors stay silent. With the name "A/B"
// refused, the later target "A" draws no message; with the inner instance of Loop not made, the
// override reaching into it draws none, and only the cycle is reported. A prefab used three times
// in a scene reports its bad value once, with the first instance named.
TEST_F(LevelLoaderTest, BadLevelDataIsRefusedWithOneMessagePerProblemAndLeavesNothing) {
  // The start of messages about a Gauge made by OneGauge: file name, the JSON path of the
  // component, then its type. Field name and index follow directly, as in ".size[1]".
  const std::string at = "t.json: /objects/0/components/0 (Gauge)";
  // Problems inside a prefab or area file are reported under that file's full path, which depends
  // on where the sources are, so the expected text is built from FixtureDirectory.
  const std::string prefabs = FixtureDirectory() + "/prefabs/";
  const std::string scenes = FixtureDirectory() + "/scenes/";
  // Paths in messages are JSON pointers, where a slash within a key is written ~1: the override
  // key "Out/Tray" shows as Out~1Tray. Columns count from the start of the text. In the deep
  // nesting case 39 characters come before the first bracket of "position", and three levels are
  // already open (object, array, object). The 97th bracket, at column 136, is level 100, and the
  // next, at column 137, is the one refused.
  const std::vector<BadCase> cases = {
      {"wrong type",
       OneGauge(R"("count": "abc")"),
       {at + ".count: must be a whole number from -2147483648 to 2147483647, got \"abc\""}},
      {"fraction for a whole number",
       OneGauge(R"("count": 2.5)"),
       {at + ".count: must be a whole number from -2147483648 to 2147483647, got 2.5"}},
      {"numbers outside their fields' ranges, in a number, a vector and a record",
       OneGauge(R"("speed": -0.5, "size": [1, 0], "rows": [{"price": 2.5}])"),
       {at + ".speed: must be a number of at least 0, got -0.5", at + ".size[1]: must be a number above 0, got 0",
        at + ".rows[0].price: must be a whole number of at least 0, got 2.5"}},
      {"number beyond the range of a float",
       OneGauge(R"("speed": 1e39, "offset": [0, -1e39, 0])"),
       {at + ".speed: must be a number within the range of a float (about 3.4e38 either way), got 1e+39",
        at + ".offset[1]: must be a number within the range of a float (about 3.4e38 either way), got -1e+39"}},
      {"names that no path can reach",
       R"({"objects": [{"name": "A/B"}, {"name": "", "components": [{"type": "Gauge", "fields": {"target": "A"}}]}]})",
       {"t.json: /objects/0/name: must be a name that is not empty and holds no \"/\" (paths put it between "
        "names), got \"A/B\"",
        "t.json: /objects/1/name: must be a name that is not empty and holds no \"/\" (paths put it between "
        "names), got \"\""}},
      {"reference through siblings of one name",
       R"({"objects": [{"name": "Root", "children": [{"name": "C", "children": [{"name": "D"}]}, {"name": "C"}],
           "components": [{"type": "Gauge", "fields": {"target": "Root/C/D"}}]}]})",
       {at + ".target: \"Root/C\" names more than one object; give the one \"Root/C/D\" means a name its "
             "siblings do not share"}},
      {"unknown field",
       R"({"objects": [{"name": "R", "components": [{"type": "Marker", "fields": {"idd": 1}}]}]})",
       {"t.json: /objects/0/components/0 (Marker): unknown field \"idd\"; fields are id"}},
      {"unknown enumeration name",
       OneGauge(R"("mood": "Happy")"),
       {at + ".mood: must be one of Calm, Angry, got \"Happy\""}},
      {"missing object", OneGauge(R"("target": "Root/Nope")"), {at + ".target: no object at \"Root/Nope\""}},
      {"component missing on the object",
       OneGauge(R"("marker": "Root")"),
       {at + ".marker: \"Root\" has no Marker component"}},
      {"prefab cycle",
       OneGauge(R"("target": {"prefab": "CycleA"})"),
       {prefabs + "CycleB.json: /components/0 (Gauge).target: prefab cycle CycleA -> CycleB -> CycleA"}},
      {"missing prefab",
       OneGauge(R"("target": {"prefab": "Nope"})"),
       {at + ".target: no prefab \"Nope\" (" + prefabs + "Nope.json cannot be read)"}},
      {"unknown asset", OneGauge(R"("material": "Tin")"), {at + ".material: no material named \"Tin\""}},
      {"bad list element and bad record field",
       OneGauge(R"("points": ["Root", 5], "rows": [{"price": "x"}])"),
       {at + ".points[1]: must be an object path, {\"prefab\": name} or null, got 5",
        at + ".rows[0].price: must be a whole number of at least 0, got \"x\""}},
      {"bad colour and vector",
       OneGauge(R"("tint": "#12345", "offset": [1, 2])"),
       {at + ".tint: must be a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\"",
        at + ".offset: must be an array of 3 numbers, got [1,2]"}},
      {"unknown component type",
       R"({"objects": [{"name": "R", "components": [{"type": "Nope"}]}]})",
       {"t.json: /objects/0/components/0: unknown component type \"Nope\""}},
      {"unknown object key and bad layer",
       R"({"objects": [{"name": "R", "nmae": "x", "layer": 40}]})",
       {"t.json: /objects/0: unknown key \"nmae\"; keys are name, tag, layer, active, position, rotation, scale, "
        "components, children",
        "t.json: /objects/0/layer: must be a layer from 0 to 31, got 40"}},
      {"problem deep in a child",
       R"({"objects": [{"name": "R", "children": [{"name": "C", "scale": "big"}]}]})",
       {"t.json: /objects/0/children/0/scale: must be an array of 3 numbers, got \"big\""}},
      {"not JSON",
       R"({"objects": [})",
       {"t.json: parse error at line 1, column 14: syntax error while parsing value "
        "- unexpected '}'; expected '[', '{', or a literal"}},
      {"problem in an area file, named by that file",
       R"({"include": ["scenes/split/broken.json"]})",
       {scenes + "split/broken.json: /objects/0/components/0: unknown component type \"Nope\""}},
      {"missing area file and one included twice",
       R"({"include": ["scenes/split/nope.json", "scenes/split/areas/", "scenes/split/areas/alpha.json"]})",
       {"t.json: /include/0: " + scenes + "split/nope.json cannot be read",
        "t.json: /include/2: " + scenes + "split/areas/alpha.json is included twice"}},
      {"bad value in an instance's fields",
       WithMaker(R"({"prefab": "Maker", "name": "M", "fields": {"Gauge": {"count": "many"}}})"),
       {"t.json: /objects/1/fields/Gauge (Gauge).count: must be a whole number from -2147483648 to 2147483647, "
        "got \"many\""}},
      {"unknown field in an override of a child",
       WithMaker(R"({"prefab": "Maker", "overrides": {"Out/Tray": {"fields": {"Marker": {"idd": 1}}}}})"),
       {"t.json: /objects/1/overrides/Out~1Tray/fields/Marker (Marker): unknown field \"idd\"; fields are id"}},
      {"override of an object the prefab does not have",
       WithMaker(R"({"prefab": "Maker", "overrides": {"Out/Trey": {"active": false}}})"),
       {"t.json: /objects/1/overrides/Out~1Trey: prefab \"Maker\" has no object \"Out/Trey\""}},
      {"override of a component the object does not have",
       WithMaker(R"({"prefab": "Maker", "overrides": {"Out": {"fields": {"Marker": {"id": 1}}}}})"),
       {"t.json: /objects/1/overrides/Out/fields/Marker: \"Out\" of prefab \"Maker\" has no Marker component"}},
      {"override reaching into an inner instance for an object it does not have",
       R"({"objects": [{"prefab": "Stall", "overrides": {"Sign/Labl": {"active": false}}}]})",
       {"t.json: /objects/0/overrides/Sign~1Labl: prefab \"Stall\" has no object \"Sign/Labl\": \"Sign\" is an "
        "instance of prefab \"Badge\", which has no object \"Labl\""}},
      {"bad value in an override reaching into an inner instance",
       R"({"objects": [{"name": "Row", "children": [
           {"prefab": "Stall", "overrides": {"Sign/Label": {"fields": {"Marker": {"id": "x"}}}}}]}]})",
       {"t.json: /objects/0/children/0/overrides/Sign~1Label/fields/Marker (Marker).id: must be a whole number from "
        "-2147483648 to 2147483647, got \"x\""}},
      {"override reaching into an inner instance for a component its object does not have",
       R"({"objects": [{"prefab": "Stall", "overrides": {"Sign/Label": {"fields": {"Gauge": {"count": 1}}}}}]})",
       {"t.json: /objects/0/overrides/Sign~1Label/fields/Gauge: \"Sign/Label\" of prefab \"Stall\" has no Gauge "
        "component"}},
      {"override reaching into an inner instance that could not be made: only why it could not",
       R"({"objects": [{"prefab": "Loop", "overrides": {"Inner/Lid": {"active": false}}}]})",
       {prefabs +
        "Loop.json: /children/0/prefab: prefab cycle Loop -> Loop (instance \"Loop\" in t.json: /objects/0)"}},
      {"misspelt key in an override",
       WithMaker(R"({"prefab": "Maker", "overrides": {"Out": {"postion": [1, 2, 3]}}})"),
       {"t.json: /objects/1/overrides/Out: unknown key \"postion\"; keys are name, tag, layer, active, position, "
        "rotation, scale, classes, fields, children"}},
      {"class that is not a component class",
       R"({"objects": [{"prefab": "Lamp", "classes": {"RedLamp": "GreenLamp"}}]})",
       {"t.json: /objects/0/classes/RedLamp: must be the name of a component class, got \"GreenLamp\""}},
      {"classes that are not by the prefab's class",
       R"({"objects": [{"prefab": "Lamp", "classes": "BlueLamp"}]})",
       {"t.json: /objects/0/classes: must be an object of classes by the prefab's class ({\"RingMaker\": "
        "\"NecklaceMaker\"}), got \"BlueLamp\""}},
      {"class outside the component's family",
       R"({"objects": [{"prefab": "Lamp", "overrides": {"Shade": {"classes": {"RedLamp": "Marker"}}}}]})",
       {"t.json: /objects/0/overrides/Shade/classes/RedLamp: Marker cannot stand in for RedLamp: an instance may "
        "only make a component as another class of the same base class"}},
      {"class for a component the object does not have",
       R"({"objects": [{"prefab": "Lamp", "classes": {"Gauge": "Marker"}}]})",
       {"t.json: /objects/0/classes/Gauge: \"Lamp\" of prefab \"Lamp\" has no Gauge component"}},
      {"instance of a missing prefab",
       R"({"objects": [{"prefab": "Nope"}]})",
       {"t.json: /objects/0/prefab: no prefab \"Nope\" (" + prefabs + "Nope.json cannot be read)"}},
      {"problem in a prefab file placed twice and named as a template: one line at its place, with the first "
       "instance",
       R"({"objects": [{"name": "Row", "children": [{"prefab": "BadMaker", "name": "A"}, {"prefab": "BadMaker"}]},
           {"name": "R", "components": [{"type": "Gauge", "fields": {"target": {"prefab": "BadMaker"}}}]}]})",
       {prefabs + "BadMaker.json: /components/0 (Gauge).count: must be a whole number from -2147483648 to "
                  "2147483647, got \"many\" (instance \"Row/A\" in t.json: /objects/0/children/0)"}},
      {"problem in a prefab placed by a prefab, named with the path through both",
       R"({"objects": [{"prefab": "Shelf", "name": "S"}]})",
       {prefabs + "BadMaker.json: /components/0 (Gauge).count: must be a whole number from -2147483648 to "
                  "2147483647, got \"many\" (instance \"S/Top\" in t.json: /objects/0)"}},
      {"name refused in a prefab: the override of that object is not reported as finding nothing",
       R"({"objects": [{"prefab": "Slashed", "overrides": {"Spout": {"active": false}}}]})",
       {prefabs + "Slashed.json: /children/0/name: must be a name that is not empty and holds no \"/\" (paths put "
                  "it between names), got \"Spout/Left\" (instance \"Slashed\" in t.json: /objects/0)"}},
      {"reference of the prefab found neither in the instance nor in the scene",
       R"({"objects": [{"prefab": "Maker"}]})",
       {prefabs + "Maker.json: /components/0 (Gauge).points[1]: no object at \"Shared\" (instance \"Maker\" in "
                  "t.json: /objects/0)"}},
      {"prefab placing an instance of itself",
       R"({"objects": [{"prefab": "Loop"}]})",
       {prefabs +
        "Loop.json: /children/0/prefab: prefab cycle Loop -> Loop (instance \"Loop\" in t.json: /objects/0)"}},
      {"number beyond the range of a double",
       R"({"objects": [{"name": "R", "position": [1e309, 0, 0]}]})",
       {"t.json: parse error at line 1, column 41: the number 1e309 is beyond the range of numbers"}},
      {"negative number beyond the range of a double",
       "{\"objects\": [\n  {\"name\": \"R\", \"scale\": [-1e309, 0, 0]}]}",
       {"t.json: parse error at line 2, column 27: the number -1e309 is beyond the range of numbers"}},
      {"integer of 400 digits",
       R"({"objects": [{"name": "R", "layer": )" + std::string(400, '9') + "}]}",
       {"t.json: parse error at line 1, column 37: the number 999999999999999999999999... is beyond the range of "
        "numbers"}},
      {"arrays nested a hundred thousand deep",
       R"({"objects": [{"name": "R", "position": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}",
       {"t.json: parse error at line 1, column 137: nested deeper than 100 levels"}},
      {"key written twice",
       R"({"objects": [{"name": "R", "components": [{"type": "Marker", "fields": {"id": 1, "id": 2}}]}]})",
       {"t.json: the key \"id\" is written twice in the object at /objects/0/components/0/fields"}},
      {"bytes that are not UTF-8, escaped in the message",
       "{\"objects\": [{\"name\": \"R\xff\"}]}",
       {"t.json: parse error at line 1, column 25: syntax error while parsing value - invalid string: ill-formed "
        "UTF-8 byte; last read: '\"R\\xFF'"}},
      {"include that is not a list of files",
       R"({"include": "scenes/split/"})",
       {"t.json: /include: must be an array of area files and folders (\"scenes/workshop/\"), got \"scenes/split/\""}},
  };
  // All cases run against the same runtime, so a case must not depend on what another one leaves
  // behind. The checks are EXPECTs, which lets the remaining cases run after one fails.
  for (const BadCase& c : cases) {
    // Adds the case's label to failures reported in this pass; without it they would all point at
    // the same few lines.
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so the comparison shows what this load added, whatever the count
    // was when it began.
    size_t before = runtime.ObjectCount();
    std::vector<std::string> errors = Load(c.scene);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(runtime.activeScene().roots.size(), 0u);
    // The root list covers only the active scene. The count is taken on the runtime, so it can
    // also show an object that was made but never became a root.
    EXPECT_EQ(runtime.ObjectCount(), before);
  }
}

// The counterpart of the table's "Root/C/D" case: there the path goes through the shared name C
// and is refused, while here "Root/D" passes beside the two Cs and must load without a message.
TEST_F(LevelLoaderTest, SiblingsMayShareANameThatNoReferenceGoesThrough) {
  // Stacks of identical pieces are common; only a path through the shared name is a guess.
  EXPECT_EQ(Load(R"({"objects": [{"name": "Root", "children": [{"name": "C"}, {"name": "C"}, {"name": "D"}],
                     "components": [{"type": "Gauge", "fields": {"target": "Root/D"}}]}]})"),
            std::vector<std::string>{});
  EXPECT_EQ(runtime.activeScene().roots.size(), 1u);
}

// The markers are numbered in the order the files should be joined, so the Awake log alone shows
// the order: 1 to 4 without a gap or swap.
TEST_F(LevelLoaderTest, ASplitSceneJoinsItsAreaFilesInOrderAndReferencesReachAcrossThem) {
  // The path is relative to the data directory that PrepareLevelRuntime set, unlike the inline
  // text other tests pass to LoadSceneText.
  ASSERT_EQ(runtime.scenes().loader().LoadScene("scenes/split.json"), std::vector<std::string>{});
  // Its own objects, then the listed file, then the folder's files by name, whatever order the folder lists.
  EXPECT_EQ(HookLog(),
            (std::vector<std::string>{"Marker 1 Awake", "Marker 2 Awake", "Marker 3 Awake", "Marker 4 Awake"}));
  // Middle's references are plain scene paths and do not mention a file. They work because the
  // area files are joined into one scene before paths are looked up.
  Gauge& g = *runtime.Find("Middle")->GetComponent<Gauge>();
  EXPECT_EQ(g.target.get(), runtime.Find("Zinc/Vein"));
  EXPECT_EQ(g.marker.get(), runtime.Find("Alpha")->GetComponent<Marker>());
}

// Sets two instances of one prefab side by side: RingMaker with overrides and NecklaceMaker
// without. The plain one shows what the prefab says, so a value that leaked from one instance to
// the other would show up here.
TEST_F(LevelLoaderTest, PrefabInstancesTakeTheirOverridesAndTheirReferencesLookInsideThemFirst) {
  ASSERT_EQ(runtime.scenes().loader().LoadScene("scenes/instances.json"), std::vector<std::string>{});
  GameObject* ring = runtime.Find("Row/RingMaker");
  GameObject* necklace = runtime.Find("Row/NecklaceMaker");
  // Stops the test if a path is not found, since the pointers are followed below.
  ASSERT_TRUE(ring && necklace);
  GameObject* ringTray = runtime.Find("Row/RingMaker/Out/Tray");
  GameObject* necklaceTray = runtime.Find("Row/NecklaceMaker/Out/Tray");
  ASSERT_TRUE(ringTray && necklaceTray);

  // The overridden instance: moved and turned, its fields changed one by one, a child changed, one child added.
  EXPECT_EQ(ring->transform().localPosition(), Vector3(8, 2, 0));
  EXPECT_NEAR(ring->transform().localEulerAngles().y, 90.0f, 1e-3f);
  const Gauge& g = *ring->GetComponent<Gauge>();
  // Only the named field changes: count is 3 here and 1 in the plain instance, while label keeps
  // its value.
  EXPECT_EQ(g.count, 3);
  EXPECT_EQ(g.label, "maker");
  EXPECT_EQ(ringTray->transform().localPosition(), Vector3(0, 0, 1));
  EXPECT_EQ(ringTray->GetComponent<Marker>()->id, 6);
  // One child is Out, which the plain instance has too, and the other is Sign, which this instance
  // adds.
  ASSERT_EQ(ring->transform().childCount(), 2);
  // References written in the prefab and in the instance's overrides and extra children point into the
  // instance, not at the scene's own "Maker"; what the instance lacks is found in the scene.
  EXPECT_EQ(g.target.get(), runtime.Find("Row/RingMaker/Out"));
  EXPECT_EQ(g.marker.get(), ringTray->GetComponent<Marker>());
  // An overridden list replaces the prefab's list as a whole: the plain instance has two points
  // and this one has one, with nothing kept from the second place.
  ASSERT_EQ(g.points.size(), 1u);
  EXPECT_EQ(g.points[0].get(), ringTray);
  // Sign is not part of the prefab, yet its reference is looked up within the instance it was
  // added to.
  EXPECT_EQ(runtime.Find("Row/RingMaker/Sign")->GetComponent<Gauge>()->target.get(), runtime.Find("Row/RingMaker/Out"));

  // The plain instance keeps what the prefab says and points into itself.
  const Gauge& n = *necklace->GetComponent<Gauge>();
  EXPECT_EQ(n.count, 1);
  EXPECT_EQ(necklace->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(necklaceTray->GetComponent<Marker>()->id, 5);
  EXPECT_EQ(n.target.get(), runtime.Find("Row/NecklaceMaker/Out"));
  ASSERT_EQ(n.points.size(), 2u);
  EXPECT_EQ(n.points[0].get(), necklace);
  // The prefab names "Shared", which the instance does not contain, so the lookup goes on to the
  // scene. The table above has the same prefab without that object, where this element is the
  // error.
  EXPECT_EQ(n.points[1].get(), runtime.Find("Shared"));

  // The scene reaches into instances by their paths.
  const Gauge& other = *runtime.Find("Other")->GetComponent<Gauge>();
  EXPECT_EQ(other.target.get(), ringTray);
  EXPECT_EQ(other.marker.get(), necklaceTray->GetComponent<Marker>());
  // Marker writes its id at the moment it wakes, so the 6 shows that the override was in place
  // before Awake; applied later, the log would read 5 twice. The order is that of the two
  // instances in the scene.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Marker 6 Awake", "Marker 5 Awake"}));
}

// Takes its room as its level is made and says what it found then: its reference, and whether anything had woken.
class Roomy : public Component {
 public:
  // Level data, so the loader binds it and a copy carries it over. Till is outside the copied
  // object in the test below, so the copy refers to the same one.
  Ref<GameObject> till;
  static void Fields(auto& f) { FIELD(till); }
  // Left out of Fields, so it is not copied by Instantiate: a copy starts with an empty list and
  // records only its own calls.
  std::vector<std::string> seen;

 protected:
  // Records two facts in one string. An unbound reference gives "room by nothing"; a bound one
  // gives the name. If a Marker has already logged something, its first line is added, as in "room
  // by Till after Marker 1 Awake", so text without "after" means the log was still empty.
  void TakeRoom() override {
    seen.push_back(std::string("room by ") + (till ? till->name() : "nothing") +
                   (HookLog().empty() ? "" : " after " + HookLog().front()));
  }
  void Awake() override { seen.push_back("awake"); }
};

// A pile under a thing bought late wakes first in play: its room is taken as the level is made, inactive as it
// is, with its references bound and before anything wakes; a copy takes its own before it wakes.
TEST_F(LevelLoaderTest, EveryComponentTakesItsRoomAsItsLevelOrCopyIsMadeActiveOrNot) {
  // PrepareLevelRuntime does not register this class. It has to be known before Load, or the scene
  // is refused for an unknown component type.
  runtime.scenes().loader().components().Register<Roomy>();
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Shop", "active": false, "children": [
      {"name": "Pile", "components": [{"type": "Roomy", "fields": {"till": "Till"}}]}]},
    {"name": "Till", "components": [{"type": "Marker", "fields": {"id": 1}}]}]})"),
            std::vector<std::string>{});
  GameObject& pile = *runtime.Find("Shop/Pile");
  // Pile's own flag is active but its parent Shop is not, so there is no "awake" entry, only the
  // one from TakeRoom. The missing "after" part shows that it ran before Till's marker woke.
  EXPECT_EQ(pile.GetComponent<Roomy>()->seen, std::vector<std::string>{"room by Till"});
  // By the end of the load the marker has woken. The text expected from the copy below depends on
  // this being the first line of the log.
  ASSERT_EQ(HookLog(), std::vector<std::string>{"Marker 1 Awake"});
  // No parent is given, so the copy is not under the inactive Shop and wakes at once, unlike the
  // object it was made from.
  GameObject& copy = runtime.Instantiate(pile);
  // The order of the entries is the point: the copy takes its room first and wakes second. Its
  // list also has no trace of the original's entry.
  EXPECT_EQ(copy.GetComponent<Roomy>()->seen, (std::vector<std::string>{"room by Till after Marker 1 Awake", "awake"}));
}

// Keeps two inactive copies of its model under itself, made as its level is made (as a spawner keeps its stock).
class Stocker : public Component {
 public:
  // Must be set in the scene and bound before TakeRoom, which dereferences it without a check.
  Ref<GameObject> model;
  static void Fields(auto& f) { FIELD(model); }

 protected:
  // Makes new objects under this one while the loader is still going through the level, which is
  // the situation the next test needs. Passing the transform as parent puts the copies below the
  // stocker, and each is switched off as soon as it is made.
  void TakeRoom() override {
    for (int i = 0; i < 2; ++i) runtime().Instantiate(*model, &transform()).SetActive(false);
  }
};

// What a TakeRoom makes takes its own room as it is made and is not visited again: the copies a stocker makes
// under itself, and the rectangle a canvas adds to its object while the loader walks that object's components.
TEST_F(LevelLoaderTest, WhatATakeRoomMakesTakesItsRoomOnce) {
  runtime.scenes().loader().components().Register<Roomy>();
  // Both extra classes must be registered before the load; Canvas needs no registration, being one
  // of the runtime's own.
  runtime.scenes().loader().components().Register<Stocker>();
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Shop", "active": false, "children": [
      {"name": "Stock", "components": [{"type": "Stocker", "fields": {"model": "Model"}}, {"type": "Canvas"}]}]},
    {"name": "Model", "active": false, "components": [{"type": "Roomy", "fields": {"till": "Till"}}]},
    {"name": "Till"}]})"),
            std::vector<std::string>{});
  Transform& stock = runtime.Find("Shop/Stock")->transform();
  // Also guards against the stocker itself being visited twice, which would leave four children.
  ASSERT_EQ(stock.childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // The list must hold exactly one entry. Instantiate lets a copy take its room as it is made,
    // so a second "room by Till" would mean that the loader's walk had visited the new child as
    // well.
    EXPECT_EQ(stock.GetChild(i)->gameObject().GetComponent<Roomy>()->seen, std::vector<std::string>{"room by Till"})
        << i;
  }
  // Shop is inactive, so nothing under it has woken, and the scene lists no rectangle for Stock.
  // The component must therefore have been added during the load itself.
  EXPECT_NE(stock.gameObject().GetComponent<RectTransform>(), nullptr)
      << "the canvas has its rectangle before it wakes";
}

// Far shows what the two prefabs give by themselves: height 2, label "badge", count 2, marker 2.
// Near is the same prefab with the scene's values on top: height 3, label "near", count 4, marker
// 9. Checking both shows that the scene's changes reach one instance and leave its neighbour
// alone.
TEST_F(LevelLoaderTest, AnOverrideReachesIntoAnInstanceTheInstancesPrefabPlaces) {
  // Stall places a Badge as its "Sign" and changes it; the scene's first stall changes the sign again, through
  // the path into the inner instance, and adds a child there. Where both write, the scene's value is the one.
  ASSERT_EQ(Load(R"({"objects": [
    {"prefab": "Stall", "name": "Near", "overrides": {
      "Sign": {"position": [0, 3, 0], "fields": {"Gauge": {"label": "near", "count": 4}}},
      "Sign/Label": {"fields": {"Marker": {"id": 9}}, "children": [{"name": "Extra"}]}}},
    {"prefab": "Stall", "name": "Far"}]})"),
            std::vector<std::string>{});
  GameObject* nearSign = runtime.Find("Near/Sign");
  GameObject* farSign = runtime.Find("Far/Sign");
  ASSERT_TRUE(nearSign && farSign);
  const Gauge& nearBadge = *nearSign->GetComponent<Gauge>();
  EXPECT_EQ(nearSign->transform().localPosition(), Vector3(0, 3, 0));
  EXPECT_EQ(nearBadge.label, "near");
  EXPECT_EQ(nearBadge.count, 4);
  EXPECT_EQ(runtime.Find("Near/Sign/Label")->GetComponent<Marker>()->id, 9);
  // Children listed in an override are added to the object the path names, here one inside the
  // inner instance, and can then be found by path like others.
  EXPECT_NE(runtime.Find("Near/Sign/Label/Extra"), nullptr);
  // The other stall has its sign as Stall changes it, over what Badge says.
  const Gauge& farBadge = *farSign->GetComponent<Gauge>();
  EXPECT_EQ(farSign->transform().localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(farBadge.label, "badge");
  EXPECT_EQ(farBadge.count, 2);
  EXPECT_EQ(runtime.Find("Far/Sign/Label")->GetComponent<Marker>()->id, 2);
  // References in either prefab file point into their own instance.
  EXPECT_EQ(nearBadge.target.get(), runtime.Find("Near/Sign/Label"));
  EXPECT_EQ(runtime.Find("Far")->GetComponent<Gauge>()->target.get(), runtime.Find("Far/Sign/Label"));
  // The first line reads 9, not 2, so the outermost override was applied before the marker woke.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Marker 9 Awake", "Marker 2 Awake"}));
}

// The new class must share the base class of the one it replaces. Classes are keyed by the
// prefab's class name, and a child needs its own entry: Shade becomes blue through an override,
// not because its parent did.
TEST_F(LevelLoaderTest, AnInstanceMayMakeAComponentAsAnotherClassOfItsFamily) {
  ASSERT_EQ(Load(R"({"objects": [
    {"prefab": "Lamp", "name": "Blue", "classes": {"RedLamp": "BlueLamp"}, "fields": {"BlueLamp": {"watts": 9}},
     "overrides": {"Shade": {"classes": {"RedLamp": "BlueLamp"}}}},
    {"prefab": "Lamp"}]})"),
            std::vector<std::string>{});
  // The class changes and the prefab's fields still read, through the instance's own where it gives them.
  GameObject* blue = runtime.Find("Blue");
  GameObject* blueShade = runtime.Find("Blue/Shade");
  ASSERT_TRUE(blue && blueShade);
  // The red lamp must be gone, which shows that the component was replaced and not joined by a
  // second one.
  EXPECT_EQ(blue->GetComponent<RedLamp>(), nullptr);
  ASSERT_NE(blue->GetComponent<BlueLamp>(), nullptr);
  // The instance gives this value under "BlueLamp", the class after the change, and it wins over
  // the prefab's 5 that the plain instance shows.
  EXPECT_EQ(blue->GetComponent<BlueLamp>()->watts, 9);
  ASSERT_NE(blueShade->GetComponent<BlueLamp>(), nullptr);
  // The value comes from the prefab, which wrote it for a RedLamp. It still fits because watts is
  // declared by the common base Lamp.
  EXPECT_EQ(blueShade->GetComponent<BlueLamp>()->watts, 2);
  // The plain instance is as the prefab says.
  ASSERT_NE(runtime.Find("Lamp")->GetComponent<RedLamp>(), nullptr);
  EXPECT_EQ(runtime.Find("Lamp")->GetComponent<RedLamp>()->watts, 5);
  EXPECT_NE(runtime.Find("Lamp/Shade")->GetComponent<RedLamp>(), nullptr);
}

// Changes are applied from the inside out, so an outer file must use the class names that the
// inner one left. The stand has already turned the lamp blue, hence "BlueLamp" for its fields; it
// has not touched the shade, which still goes by "RedLamp".
TEST_F(LevelLoaderTest, AnOverrideIntoAnInnerInstanceNamesTheClassAsTheInnerOneMadeIt) {
  // The stand makes its lamp blue; the scene's stand sets the blue lamp's watts and makes the shade blue too.
  ASSERT_EQ(Load(R"({"objects": [{"prefab": "LampStand", "overrides": {
    "Lamp": {"fields": {"BlueLamp": {"watts": 9}}}, "Lamp/Shade": {"classes": {"RedLamp": "BlueLamp"}}}}]})"),
            std::vector<std::string>{});
  GameObject* lamp = runtime.Find("LampStand/Lamp");
  GameObject* shade = runtime.Find("LampStand/Lamp/Shade");
  ASSERT_TRUE(lamp && shade);
  ASSERT_NE(lamp->GetComponent<BlueLamp>(), nullptr);
  EXPECT_EQ(lamp->GetComponent<BlueLamp>()->watts, 9);
  ASSERT_NE(shade->GetComponent<BlueLamp>(), nullptr);
  // The scene changes only the class here, so the 2 watts are those the prefab gives its shade.
  EXPECT_EQ(shade->GetComponent<BlueLamp>()->watts, 2);
}

TEST_F(LevelLoaderTest, EveryProblemOfAFileIsReportedAndNoneOfItInitialises) {
  // A is correct and stands first, so it would be the first to wake if the loader started objects
  // as it read them. B has two wrong values, true for a whole number and 1 for a boolean, and C
  // has a path that leads nowhere.
  std::string scene = R"({"objects": [
    {"name": "A", "components": [{"type": "Marker", "fields": {"id": 1}}]},
    {"name": "B", "components": [{"type": "Marker", "fields": {"id": true}}, {"type": "Gauge", "fields": {"on": 1}}]},
    {"name": "C", "components": [{"type": "Gauge", "fields": {"target": "Nowhere"}}]}]})";
  // Two bad values and one failed reference: a wrong field value does not keep the loader from
  // going on to check references, so all three come back from a single load.
  EXPECT_EQ(Load(scene).size(), 3u);
  EXPECT_TRUE(HookLog().empty());
  EXPECT_EQ(runtime.ObjectCount(), 0u);
}

// Covers references as single fields, in a list and in records within a list. A reference to the
// copied object or something below it must move to the matching part of the copy; one to another
// object must stay as it is.
TEST_F(LevelLoaderTest, CopiesOfLoadedTreesPointIntoTheCopyAndOutsideReferencesStay) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Outside", "components": [{"type": "Marker"}]},
    {"name": "Template", "components": [{"type": "Gauge", "fields": {"target": "Outside", "marker": "Template/Part",
       "points": ["Template/Part", "Outside"], "rows": [{"point": "Template"}]}}],
     "children": [{"name": "Part", "components": [{"type": "Marker"}]}]}]})"),
            std::vector<std::string>{});
  GameObject& copy = runtime.Instantiate(*runtime.Find("Template"));
  Gauge& g = *copy.GetComponent<Gauge>();
  // Taken from the copy by position, since Template/Part and the copy's child have the same name
  // and a lookup by path could give the original.
  GameObject* part = &copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(g.target.get(), runtime.Find("Outside"));
  EXPECT_EQ(g.marker.get(), part->GetComponent<Marker>());
  EXPECT_EQ(g.points[0].get(), part);
  EXPECT_EQ(g.points[1].get(), runtime.Find("Outside"));
  // The record named the template's own root, so it must now name the root of the copy.
  EXPECT_EQ(g.rows[0].point.get(), &copy);

  // A prefab template: the copy is active and points into itself; the other template it names stays.
  std::vector<std::string> errors;
  // Returns null and fills errors if the prefab cannot be made, so the result is checked before it
  // is copied.
  GameObject* crate = runtime.scenes().loader().Prefab("Crate", errors);
  // Shows the first message on failure; the test for an empty list avoids indexing into it when
  // there is none.
  ASSERT_NE(crate, nullptr) << (errors.empty() ? "" : errors[0]);
  GameObject& crateCopy = runtime.Instantiate(*crate);
  EXPECT_TRUE(crateCopy.activeInHierarchy());
  Gauge& c = *crateCopy.GetComponent<Gauge>();
  GameObject* lid = &crateCopy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(c.target.get(), lid);
  EXPECT_EQ(c.marker.get(), lid->GetComponent<Marker>());
  EXPECT_EQ(c.rows[0].point.get(), &crateCopy);
  // Asking for "Gem" again gives the very object the crate refers to, so a template is made once
  // per name and shared, and copying the crate does not copy it.
  EXPECT_EQ(c.points[1].get(), runtime.scenes().loader().Prefab("Gem", errors));
  EXPECT_EQ(lid->GetComponent<Marker>()->id, 7);
  // Only the last line is compared, because the markers of the first scene and its copy have
  // logged before this. It also shows that the lid wakes in the copy.
  EXPECT_EQ(HookLog().back(), "Marker 7 Awake");
}

// Light is not among the classes PrepareLevelRuntime registers, so the scene can load only if the
// runtime brings it along itself.
TEST_F(LevelLoaderTest, TheRuntimesOwnComponentsLoadWithoutRegistering) {
  ASSERT_EQ(
      Load(R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "fields": {"color": "#ff8000"}}]}]})"),
      std::vector<std::string>{});
  // A colour of six digits gets alpha 1. The middle pair, 80, is 128/255 for green, the same
  // division as in the eight-digit case.
  EXPECT_EQ(runtime.Find("Sun")->GetComponent<Light>()->color, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace gemshaft::testing
