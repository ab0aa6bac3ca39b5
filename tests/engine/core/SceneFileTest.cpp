// Scene files: strict reading with clear errors, references, templates,
// scene events and copies.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using enginetest::journal;
using enginetest::Recorder;

namespace {

// A component with one field of every kind the files use.
enum class Mode { Off, Slow, Fast };
}  // namespace
// The unnamed namespace is closed around this macro so that it expands at file scope, and is
// opened again after it. The strings listed are the spellings a scene file may use: "Fast" reads
// as Mode::Fast, while "Medium" is refused as an unknown name.
ENGINE_ENUM(Mode, {"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast});

namespace {

// A plain struct, not a component: its own reflect lets the reader step into each element of a
// list, which is how an error can name a path such as rows[1].time.
struct Row {
  std::string name;
  float time = 0;
  static void reflect(Reflector<Row>& r) { r.field("name", &Row::name).field("time", &Row::time); }
};

// Holds at least one field of each kind that the tests put in a file. The strings given to reflect
// are the keys a file must use, so a misspelt "sped" is an error, while a key that is left out, as
// most are in the Crate template, is none.
class Everything : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  Mode mode = Mode::Off;
  glm::vec3 offset{0};
  Color tint;
  // These three take text starting with "#". An object or a Transform is named by id alone
  // ("#kid"), and the Recorder by id and type ("#kid/Recorder"). "#a" on an object without a
  // Recorder is an error, not a silent null.
  Ref<GameObject> other;
  Ref<Transform> where;
  Ref<Recorder> recorder;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> list;
  std::vector<Row> rows;
  TemplateRef spawn;
  // The two events differ in what a binding without "arg" receives: onTap has no value to pass on,
  // while onValue hands over its float.
  Event<> onTap;
  Event<float> onValue;
  static void reflect(Reflector<Everything>& r) {
    r.field("flag", &Everything::flag)
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("text", &Everything::text)
        .field("mode", &Everything::mode)
        .field("offset", &Everything::offset)
        .field("tint", &Everything::tint)
        .field("other", &Everything::other)
        .field("where", &Everything::where)
        .field("recorder", &Everything::recorder)
        .field("numbers", &Everything::numbers)
        .field("list", &Everything::list)
        .field("rows", &Everything::rows)
        .field("spawn", &Everything::spawn)
        .field("onTap", &Everything::onTap)
        .field("onValue", &Everything::onValue);
  }
};
REGISTER_COMPONENT(Everything)

json parse(const char* text) { return json::parse(text, nullptr, true, true); }

// A fresh Runtime is made for each test, but the log, the journal and the templates are reached
// through static or free functions, so what one test leaves there can be seen by the next in the
// same process. SetUp therefore clears the first two and adds Crate again.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
    journal().clear();
    // "#self" is an id inside the template, so it has to resolve anew for each copy. Tests rely on
    // this to tell a copy's own object and Recorder from those of another copy.
    Templates::add("Crate", parse(R"({"name": "Crate", "id": "self", "components": [
        {"type": "Recorder", "label": "crate"},
        {"type": "Everything", "other": "#self", "recorder": "#self/Recorder"}]})"));
  }
  Runtime rt;
};

// Root refers to "#kid" and "#hidden" before either appears in the text, so references can resolve
// only once the whole tree is known. The onTap bindings cover a call without an argument, one with
// a string and one with a bool; the onValue binding leaves its argument out on purpose.
const char* kGood = R"({ "objects": [
  { "name": "Root", "id": "root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [
      { "type": "Everything", "flag": true, "count": 7, "speed": 2.5, "text": "hi", "mode": "Fast",
        "offset": [1, 0, -1], "tint": "#ff000080", "other": "#kid", "where": "#kid", "recorder": "#kid/Recorder",
        "numbers": [1, 2, 3], "list": ["#root", "#kid"], "rows": [{"name": "a", "time": 1.5}],
        "spawn": "@Crate",
        "onTap": [ {"target": "#kid/Recorder", "call": "Ping"},
                   {"target": "#kid/Recorder", "call": "Shout", "arg": "go"},
                   {"target": "#hidden", "call": "SetActive", "arg": true} ],
        "onValue": [ {"target": "#kid/Recorder", "call": "SetCount"} ] } ],
    "children": [
      { "name": "Kid", "id": "kid", "components": [ { "type": "Recorder", "label": "kid" } ] },
      { "name": "Hidden", "id": "hidden", "active": false } ] } ] })";

TEST_F(SceneFiles, EveryFieldKindReadsAndEventsCallTheirBindings) {
  BuiltTree t = buildScene(parse(kGood), "good.scene.json");
  // The text after << is evaluated only when the assertion fails, so front() is not called on an
  // empty error list.
  ASSERT_TRUE(t.ok()) << t.errors.front();
  Scene& s = rt.createScene("Good");
  // The built objects belong to the BuiltTree until this move hands them to the runtime; rt.find
  // sees them only afterwards, and t.roots must not be used again.
  rt.adoptRoots(std::move(t.roots), s);
  GameObject* root = rt.find("Root");
  ASSERT_NE(root, nullptr);
  auto* e = root->getComponent<Everything>();
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, 7);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->mode, Mode::Fast);
  // The last pair of hex digits in "#ff000080" is the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(e->tint.a, 128 / 255.f, 1e-6f);
  EXPECT_EQ(e->other.get(), rt.find("Root/Kid"));
  EXPECT_EQ(e->where.get(), &rt.find("Root/Kid")->transform());
  EXPECT_EQ(e->recorder.get(), rt.find("Root/Kid")->getComponent<Recorder>());
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e->list.size(), 2u);
  ASSERT_EQ(e->rows.size(), 1u);
  EXPECT_FLOAT_EQ(e->rows[0].time, 1.5f);
  EXPECT_EQ(root->tag, "Player");
  EXPECT_NEAR(root->transform().localEulerAngles().y, 90.f, 1e-3f);

  int listened = 0;
  // A listener added in code must run beside the bindings read from the file, not in place of
  // them. One invoke therefore has four effects: a ping, a shout, Hidden switched on and the
  // counter raised.
  e->onTap.addListener([&] { ++listened; });
  e->onTap.invoke();
  EXPECT_EQ(e->recorder->pings, 1);
  // Shout is bound after Ping, so its entry is the later one. The third binding switches on
  // Hidden, which has no Recorder and so adds no entry behind it.
  EXPECT_EQ(journal().back(), "kid.Shout:go");
  EXPECT_TRUE(root->findChild("Hidden")->activeSelf());
  EXPECT_EQ(listened, 1);
  // SetCount takes a whole number, so the fraction is cut off and not rounded: 42.9 arrives as 42.
  // It also replaces the count of 1 left by Ping, where adding would have given 43.
  e->onValue.invoke(42.9f);
  EXPECT_EQ(e->recorder->pings, 42) << "an unbound argument takes the event's value";
}

TEST_F(SceneFiles, BadInputsGiveClearErrorsNamingFileObjectAndField) {
  // The expected text is searched for as a part of each error, so a case can pin the whole message
  // from the file name on, or just the piece that matters to it.
  struct Case {
    const char* what;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"malformed JSON", R"({"objects": [ {"name": "A" ]})", "malformed JSON"},
      {"unknown type", R"({"objects": [ {"name": "A", "components": [{"type": "Nope"}]} ]})",
       "bad.scene.json: A: Nope: unknown component type \"Nope\""},
      {"unknown field", R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "sped": 1}]} ]})",
       "bad.scene.json: A: Everything: unknown field \"sped\""},
      {"wrong value type",
       R"({"objects": [ {"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "count": "7"}]}]} ]})",
       "bad.scene.json: A/B: Everything.count: expected an integer, found the string \"7\""},
      {"float for an int", R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "count": 1.5}]} ]})",
       "Everything.count: expected an integer"},
      {"dangling reference",
       R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "other": "#ghost"}]} ]})",
       "A: Everything.other: no object with id \"ghost\""},
      {"reference to a missing component",
       R"({"objects": [ {"name": "A", "id": "a", "components": [{"type": "Everything", "recorder": "#a"}]} ]})",
       "Everything.recorder: object \"a\" has no Recorder"},
      {"unknown template",
       R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "spawn": "@Nothing"}]} ]})",
       "Everything.spawn: unknown template \"@Nothing\""},
      {"bad struct row",
       R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "rows": [{"name": "x"}, {"time": "soon"}]}]} ]})",
       "Everything.rows[1].time: expected a number"},
      {"unknown operation in an event",
       R"({"objects": [ {"name": "A", "id": "a", "components": [{"type": "Recorder"}, {"type": "Everything", "onTap": [{"target": "#a/Recorder", "call": "Pong"}]}]} ]})",
       "Everything.onTap[0]: operation \"Pong\" not found on Recorder"},
      {"duplicate id", R"({"objects": [ {"name": "A", "id": "x"}, {"name": "B", "id": "x"} ]})",
       "B: id: the id \"x\" is used twice"},
      {"unknown object key", R"({"objects": [ {"name": "A", "colour": 3} ]})", "A: colour: unknown key"},
      {"bad enum name", R"({"objects": [ {"name": "A", "components": [{"type": "Everything", "mode": "Medium"}]} ]})",
       "Everything.mode: unknown name \"Medium\""},
  };
  // The parse helper lets the JSON library throw, so malformed text never reaches buildScene. The
  // catch turns that exception into an entry of the same list, and both kinds of failure then go
  // through one check.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    try {
      BuiltTree t = buildScene(parse(c.text), "bad.scene.json");
      errors = t.errors;
      // One error is enough to drop the whole tree. In the duplicate id case object A is fine by
      // itself, yet it must not be returned either.
      EXPECT_TRUE(t.roots.empty()) << c.what << ": a file with errors builds nothing";
    } catch (const json::parse_error& e) {
      errors.push_back(std::string("malformed JSON: ") + e.what());
    }
    // This has to be an assertion that ends the test, because the failure message further down
    // calls errors.front().
    ASSERT_FALSE(errors.empty()) << c.what;
    bool found = false;
    for (auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": got \"" << errors.front() << "\"";
  }
}

// Files made to hurt the loader: each is refused with a named error, and
// nothing throws past the reader or runs out of stack.
TEST_F(SceneFiles, HostileFilesGiveNamedErrorsAndNeverAbort) {
  // Wraps a leaf in the given number of objects, each holding the next in "children". Every step
  // adds two JSON levels, an object and an array, so the text is 2 * depth + 3 levels deep:
  // nested(100) has 101 objects inside one another but 203 JSON levels.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += R"({"name": "N", "children": [)";
      close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
  };
  const std::string longName(300, 'x');
  // Loop holds a copy of itself as a child. Ping and Pong close their circle in two ways: Ping has
  // Pong as a child, while Pong is itself a copy of Ping, so the search for loops must follow both
  // the children and the object's own "template" key.
  Templates::add("Loop", parse(R"({"name": "Loop", "children": [{"template": "@Loop"}]})"));
  Templates::add("Ping", parse(R"({"name": "Ping", "children": [{"template": "@Pong"}]})"));
  Templates::add("Pong", parse(R"({"name": "Pong", "template": "@Ping"})"));
  // Deep0 holds a copy of Deep1, and so on up to Deep69, which holds nothing. No single template
  // is deeper than two objects, but Deep0 unfolds to about 70, so the limit of 64 must be counted
  // across templates. The c_str() pointer stays valid because the temporary string lives until the
  // whole add call is done.
  for (int i = 0; i < 70; ++i)  // a chain of templates, each in its own file, each one level deeper
    Templates::add(
        "Deep" + std::to_string(i),
        parse(i == 69
                  ? R"({"name": "D"})"
                  : (R"({"name": "D", "children": [{"template": "@Deep)" + std::to_string(i + 1) + R"("}]})").c_str()));
  struct Case {
    const char* what;
    // A std::string here, since several texts are put together at run time from longName or
    // nested().
    std::string text;
    const char* expected;
    // The reader stops at 128 JSON levels and would refuse nested(100), with its 203, before the
    // loader saw it. Switching the reader off for that case is what lets the loader's own limit of
    // 64 objects be tested.
    bool throughTheReader = true;  // else parsed without the reader's limits, as code may hand the loader
  };
  const Case cases[] = {
      {"a handle that is no number",
       R"({"objects": [{"name": "A", "components": [{"type": "Everything", "other": "#@x:y"}]}]})",
       "Everything.other: no object with id \"@x:y\""},
      {"a handle too large",
       R"({"objects": [{"name": "A", "components": [{"type": "Everything", "other": "#@99999999999:1"}]}]})",
       "no object with id"},
      {"an event target that is no handle",
       R"({"objects": [{"name": "A", "components": [{"type": "Everything", "onTap": [{"target": "#@:", "call": "Ping"}]}]}]})",
       "Everything.onTap[0]: no object with id"},
      {"a number no double holds",
       R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1e999}]}]})",
       "bad.scene.json: malformed JSON"},
      {"a template name too long for a file", R"({"objects": [{"name": "A", "template": "@)" + longName + R"("}]})",
       "unknown template"},
      {"a template field with such a name",
       R"({"objects": [{"name": "A", "components": [{"type": "Everything", "spawn": "@)" + longName + R"("}]}]})",
       "Everything.spawn: unknown template"},
      {"children too deep for the loader", nested(100), "nested deeper than 64 levels", false},
      {"templates nested too deep", R"({"objects": [{"name": "A", "template": "@Deep0"}]})",
       "nested deeper than 64 levels"},
      {"children too deep for the reader", nested(20000), "nested deeper than 128 levels"},
      {"a template that contains itself", R"({"objects": [{"name": "A", "template": "@Loop"}]})",
       "the template \"@Loop\" contains itself (@Loop -> @Loop)"},
      {"two templates that contain each other", R"({"objects": [{"name": "A", "template": "@Ping"}]})",
       "contains itself (@Ping -> @Pong -> @Ping)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    std::string err;
    // Both ways end in an optional document. When the reader refuses the text, the optional is
    // empty and err holds the reason, which then stands as the only error of the case; otherwise
    // buildScene gets to judge the document.
    auto doc = c.throughTheReader ? Assets::parseJson(c.text, "bad.scene.json", err)
                                  : std::optional<json>(parse(c.text.c_str()));
    if (doc) {
      BuiltTree t = buildScene(*doc, "bad.scene.json");
      EXPECT_TRUE(t.roots.empty()) << c.what;
      errors = t.errors;
    } else {
      errors.push_back(err);
    }
    ASSERT_FALSE(errors.empty()) << c.what;
    bool found = false;
    for (auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": got \"" << errors.front() << "\"";
  }
  // Instantiating a looping template at run time is refused the same way.
  EXPECT_EQ(instantiate(Templates::get("Loop")), nullptr);
  // instantiate gives back a bare pointer and no error list, so the null tells that it failed and
  // the log tells why.
  EXPECT_TRUE(Log::containsError("contains itself"));
}

// These slips are reported as warnings, not errors. The numbers all fit a double, so the JSON
// itself is sound; 1e39 and 1e300 are merely beyond a float, whose largest value is about 3.4e38,
// and 3000000000 is beyond an int.
TEST_F(SceneFiles, TheCheckerWarnsOfNumbersOutOfRangeAndKeysGivenTwice) {
  const std::string path = ::testing::TempDir() + "slips.scene.json";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(R"({"objects": [{"name": "A", "position": [0, 1e39, 0], "components": [
      {"type": "Everything", "count": 3000000000, "speed": 1e300, "mode": 7, "numbers": [1, -9999999999],
       "rows": [{"name": "r", "time": -1e40}], "text": "a", "text": "b"}]}]})",
             f);
  // The text may still sit in the stream's buffer until the file is closed, so this must come
  // before the checker opens the path.
  std::fclose(f);
  std::vector<std::string> warnings;
  EXPECT_TRUE(checkSceneFile(path, &warnings).empty()) << "the file still loads";
  // Integers out of range are held at the nearest limit, 3000000000 becoming 2147483647 and
  // -9999999999 becoming -2147483648. Paths in warnings carry no list positions: "rows.time"
  // stands for the first row, unlike "rows[1].time" in an error.
  const char* expected[] = {
      "A.position: the number 1e+39 is out of range for a float",
      "A: Everything.count: the number 3000000000 is out of range for an int; read as 2147483647",
      "A: Everything.speed: the number 1e+300 is out of range for a float",
      "A: Everything.mode: the number 7 names no value of this list",
      "A: Everything.numbers: the number -9999999999 is out of range for an int; read as -2147483648",
      "A: Everything.rows.time: the number -1e+40 is out of range",
      "the key \"objects.components.text\" is given twice; the later value is used",
  };
  for (const char* e : expected) {
    bool found = false;
    for (auto& w : warnings) found = found || w.find(e) != std::string::npos;
    EXPECT_TRUE(found) << "no warning \"" << e << "\" among " << ::testing::PrintToString(warnings);
  }
  // The loop above proves that each expected warning is there; the equal count proves that there
  // are no others, such as one for a value that is in range.
  EXPECT_EQ(warnings.size(), std::size(expected));
}

// Unlike the parse helper, checkSceneFile lets no exception out for malformed text: it returns one
// error that starts with the file's name. The list for warnings may be left out.
TEST_F(SceneFiles, CheckingAFileOnDiskReportsMalformedJsonWithTheFileName) {
  const std::string path = ::testing::TempDir() + "broken.scene.json";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("{ \"objects\": [ }", f);
  std::fclose(f);
  auto errors = checkSceneFile(path);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.scene.json: malformed JSON"), std::string::npos) << errors[0];
}

TEST_F(SceneFiles, TemplatesInstantiateWithTheirOwnReferences) {
  TemplateRef crate = Templates::get("Crate");
  ASSERT_TRUE(crate);
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity, meaning no rotation.
  GameObject* a = instantiate(crate, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = instantiate(crate, glm::vec3(-5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getComponent<Everything>()->other.get(), a);
  EXPECT_EQ(b->getComponent<Everything>()->recorder.get(), b->getComponent<Recorder>());
  EXPECT_FLOAT_EQ(b->transform().position().x, -5.f);
  // The journal was emptied before Crate was added, so a count of exactly 2 means one awake for
  // each copy and none for keeping the template itself.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "crate.awake"), 2);

  EXPECT_EQ(instantiate(TemplateRef{}), nullptr);
  EXPECT_TRUE(Log::containsError("template to instantiate is empty"));
}

// A component entry on a template copy is matched by type. Crate already has an Everything and a
// Recorder, so the entries here set fields on those two: count becomes 3, other moves from the box
// itself to Target, and the label changes from "crate" to "extra".
TEST_F(SceneFiles, ATemplateCopyInASceneTakesFieldOverrides) {
  BuiltTree t = buildScene(parse(R"({"objects": [
      {"name": "Target", "id": "target"},
      {"name": "Box", "template": "@Crate", "position": [0, 1, 0], "components": [
        {"type": "Everything", "count": 3, "other": "#target"},
        {"type": "Recorder", "label": "extra"}]}]})"),
                           "override.scene.json");
  ASSERT_TRUE(t.ok()) << t.errors.front();
  rt.adoptRoots(std::move(t.roots), rt.createScene("Override"));
  GameObject* box = rt.find("Box");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->getComponents<Everything>().size(), 1u);
  auto* e = box->getComponent<Everything>();
  EXPECT_EQ(e->count, 3);
  EXPECT_EQ(e->other.get(), rt.find("Target")) << "the scene's reference replaces the template's";
  EXPECT_EQ(e->recorder.get(), box->getComponent<Recorder>()) << "fields the scene leaves alone keep the template's";
  EXPECT_EQ(box->getComponents<Recorder>().size(), 1u) << "a type the template has is set, not added";
  EXPECT_EQ(box->getComponent<Recorder>()->label, "extra");
}

// "#crane:Arm/Hook/Recorder" reads as the id of the copy, then, after the colon, a path of object
// names below its root, with a component type at the end if one is wanted. The template needs no
// ids of its own for this.
TEST_F(SceneFiles, ReferencesReachIntoATemplateCopy) {
  Templates::add("Rig", parse(R"({"name": "Rig", "children": [
      {"name": "Arm", "children": [{"name": "Hook", "components": [{"type": "Recorder", "label": "hook"}]}]}]})"));
  BuiltTree t = buildScene(parse(R"({"objects": [
      {"name": "Crane", "id": "crane", "template": "@Rig"},
      {"name": "Panel", "components": [{"type": "Everything",
        "other": "#crane:Arm/Hook", "recorder": "#crane:Arm/Hook/Recorder",
        "onTap": [{"target": "#crane:Arm/Hook/Recorder", "call": "Ping"}]}]}]})"),
                           "reach.scene.json");
  ASSERT_TRUE(t.ok()) << t.errors.front();
  rt.adoptRoots(std::move(t.roots), rt.createScene("Reach"));
  auto* e = rt.find("Panel")->getComponent<Everything>();
  GameObject* hook = rt.find("Crane/Arm/Hook");
  EXPECT_EQ(e->other.get(), hook);
  EXPECT_EQ(e->recorder.get(), hook->getComponent<Recorder>());
  // The event's target uses the same kind of path, so the ping must land on the very Recorder that
  // the field refers to.
  e->onTap.invoke();
  EXPECT_EQ(e->recorder->pings, 1);

  // The id "crane" is used again without being called a duplicate, since ids count within one
  // build. A path that leads nowhere is reported whole, with the id in front.
  BuiltTree bad = buildScene(parse(R"({"objects": [{"name": "Crane", "id": "crane", "template": "@Rig"},
      {"name": "P", "components": [{"type": "Everything", "other": "#crane:Arm/Nothing"}]}]})"),
                             "reach.scene.json");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors.front().find("no object with id \"crane:Arm/Nothing\""), std::string::npos)
      << bad.errors.front();
}

TEST_F(SceneFiles, ATemplateCopyOverridesObjectsInsideIt) {
  // This Rig has a Lamp, which the Rig of the test above lacks. Both use one name, so the
  // overrides below depend on this later definition being the one in force.
  Templates::add("Rig", parse(R"({"name": "Rig", "children": [
      {"name": "Arm", "children": [{"name": "Hook", "components": [{"type": "Recorder", "label": "hook"}]}]},
      {"name": "Lamp", "tag": "Light"}]})"));
  // Keys under "overrides" are paths from the copy's root, without the root's own name. Each entry
  // can set values, add children (Cab) or give components: Hook's Recorder is there already and
  // gets a new label, while its Everything is new and is added. Plain takes the same template with
  // no overrides, to show that the changes stay with Crane.
  BuiltTree t = buildScene(parse(R"({"objects": [
      {"name": "Target", "id": "target"},
      {"name": "Crane", "id": "crane", "template": "@Rig", "overrides": {
        "Arm": {"position": [0, 4, 0], "children": [{"name": "Cab"}]},
        "Arm/Hook": {"active": false, "components": [
          {"type": "Recorder", "label": "level 3"}, {"type": "Everything", "other": "#target"}]},
        "Lamp": {"tag": "Untagged"}}},
      {"name": "Plain", "template": "@Rig"}]})"),
                           "overrides.scene.json");
  ASSERT_TRUE(t.ok()) << t.errors.front();
  rt.adoptRoots(std::move(t.roots), rt.createScene("Overrides"));
  ASSERT_NE(rt.find("Crane"), nullptr);
  GameObject* hook = rt.find("Crane")->findChild("Arm/Hook");
  ASSERT_NE(hook, nullptr);
  EXPECT_FALSE(hook->activeSelf());
  ASSERT_EQ(hook->getComponents<Recorder>().size(), 1u) << "a type the template has is set, not added";
  EXPECT_EQ(hook->getComponent<Recorder>()->label, "level 3");
  EXPECT_EQ(hook->getComponent<Everything>()->other.get(), rt.find("Target")) << "scene references resolve";
  EXPECT_FLOAT_EQ(rt.find("Crane/Arm")->transform().localPosition().y, 4.f);
  EXPECT_NE(rt.find("Crane/Arm/Cab"), nullptr);
  EXPECT_EQ(rt.find("Crane/Lamp")->tag, "Untagged");
  EXPECT_TRUE(rt.find("Plain/Arm/Hook")->activeSelf()) << "another copy keeps the template as it is";
  EXPECT_EQ(rt.find("Plain/Arm/Hook")->getComponent<Recorder>()->label, "hook");
  EXPECT_EQ(rt.find("Plain/Lamp")->tag, "Light");

  // The message must be the first error here, as only front() is looked at. A path that finds
  // nothing is reported on the copy, "C", while a bad key inside an entry is reported on the
  // object it was meant for, "C/Arm".
  struct Bad {
    const char* scene;
    const char* error;
  } bad[] = {
      {R"({"objects": [{"name": "C", "template": "@Rig", "overrides": {"Arm/Nothing": {"active": false}}}]})",
       "C: overrides: the template has no object \"Arm/Nothing\""},
      {R"({"objects": [{"name": "C", "template": "@Rig", "overrides": {"Arm": {"name": "X"}}}]})",
       "C/Arm: name: an override cannot set \"name\""},
      {R"({"objects": [{"name": "C", "overrides": {"Arm": {}}}]})", "C: overrides: only a template copy has overrides"},
      {R"({"objects": [{"name": "C", "template": "@Rig", "overrides": []}]})", "C: overrides: expected an object"},
  };
  for (const Bad& b : bad) {
    BuiltTree e = buildScene(parse(b.scene), "bad.scene.json");
    ASSERT_FALSE(e.ok()) << b.scene;
    EXPECT_NE(e.errors.front().find(b.error), std::string::npos) << e.errors.front();
  }
}

TEST_F(SceneFiles, CopiesPointInsideAtTheCopyAndOutsideAtTheOriginalTargets) {
  BuiltTree t = buildScene(parse(kGood), "good.scene.json");
  ASSERT_TRUE(t.ok());
  rt.adoptRoots(std::move(t.roots), rt.createScene("Good"));
  GameObject* root = rt.find("Root");
  GameObject* outside = rt.createObject("Outside");
  // Added to the live object after loading, so the copy must be made from its present state and
  // not from the file. The list now holds Root, Kid and Outside, and only the last lies outside
  // the copied tree.
  root->getComponent<Everything>()->list.push_back(outside);

  GameObject* copy = instantiate(*root, glm::vec3(0, 10, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* e = copy->getComponent<Everything>();
  EXPECT_EQ(e->other.get(), copy->findChild("Kid"));
  EXPECT_EQ(e->recorder.get(), copy->findChild("Kid")->getComponent<Recorder>());
  EXPECT_EQ(e->list.back().get(), outside);
  EXPECT_EQ(e->count, 7);
  // Event targets follow the same rule as fields: the ping reaches the Kid of the copy, and the
  // original Kid still counts 0.
  e->onTap.invoke();
  EXPECT_EQ(e->recorder->pings, 1);
  EXPECT_EQ(root->findChild("Kid")->getComponent<Recorder>()->pings, 0);
}

}  // namespace

namespace {

// The reader builds the same tree as a plain parse: a key given twice keeps
// its later value (whatever either value is) and is named with the keys around
// it; nesting up to the limit reads, one level more does not.
TEST(JsonReader, KeysGivenTwiceKeepTheLaterValueAndNestingStopsAtTheLimit) {
  struct Case {
    const char* text;
    const char* tree;  // expected, as compact JSON
    std::vector<std::string> duplicates;
  };
  // The library keeps object keys sorted, which is why "a" comes before "b" in the second tree
  // although its later value was read last. In the third, "o.k" shows that list positions are left
  // out of the name. In the fourth, "a" stands once in each of two objects and so is no duplicate,
  // and 18446744073709551615, the largest unsigned 64-bit number, must stay exact.
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", R"({"a":2})", {"the key \"a\" is given twice; the later value is used"}},
      {R"({"a": {"x": [1, 2]}, "b": 0, "a": "s"})",
       R"({"a":"s","b":0})",
       {"the key \"a\" is given twice; the later value is used"}},
      {R"({"o": [{"k": null, "k": {"z": true}}], "p": {"q": 1, "q": [1.5]}})",
       R"({"o":[{"k":{"z":true}}],"p":{"q":[1.5]}})",
       {"the key \"o.k\" is given twice; the later value is used",
        "the key \"p.q\" is given twice; the later value is used"}},
      {R"([{"a": 1}, {"a": 2}, "t", -3, 18446744073709551615])",
       R"([{"a":1},{"a":2},"t",-3,18446744073709551615])",
       {}},
  };
  for (const Case& c : cases) {
    std::string error;
    std::vector<std::string> duplicates;
    auto tree = Assets::parseJson(c.text, "t.json", error, &duplicates);
    ASSERT_TRUE(tree) << c.text << ": " << error;
    EXPECT_EQ(tree->dump(), c.tree) << c.text;
    EXPECT_EQ(*tree, nlohmann::json::parse(c.text)) << c.text << ": differs from a plain parse";
    // Compares whole lists, so the order of the messages and the lack of any extra one are checked
    // as well.
    EXPECT_EQ(duplicates, c.duplicates) << c.text;
  }
  // Gives only brackets: nested(2) is "[[]]". The depth is then exactly the number passed in,
  // which puts the two calls below right at the limit and one past it.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string error;
  EXPECT_TRUE(Assets::parseJson(nested(Assets::kMaxJsonDepth), "deep.json", error)) << error;
  EXPECT_FALSE(Assets::parseJson(nested(Assets::kMaxJsonDepth + 1), "deep.json", error));
  EXPECT_NE(error.find("deep.json: malformed JSON: nested deeper than 128 levels"), std::string::npos) << error;
  EXPECT_FALSE(Assets::parseJson(R"({"a": [1, 2})", "cut.json", error));
  EXPECT_NE(error.find("cut.json: malformed JSON: "), std::string::npos) << error;
}

}  // namespace
