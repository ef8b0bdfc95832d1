/*
 * Checks how scene and template JSON turns into live objects, and what is reported when it cannot.
 * A fixture gives each test a temporary assets folder and a fresh World; a test writes JSON there,
 * then either loads it and inspects the objects or runs a check and compares the error text. Most
 * scenes use Gadget, a component whose reflected fields cover the value kinds under test and which
 * records the calls made to it. Later tests cover the timing of scene changes, path and size
 * limits, and the check command that goes over the whole folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sstream>
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/FileRead.h"
#include "platform/math/Quaternions.h"
#include "platform/runtime/ContentCheck.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// The specialization stands outside the unnamed namespace because it must be declared in a
// namespace that encloses the primary template. Names follow the order of the enumerators: Angry
// has value 1 and its name is at index 1. A new enumerator needs its name here at the same
// position and a larger array size.
template <>
struct EnumNames<Mood> {
    static constexpr std::array<std::string_view, 2> names{"Calm", "Angry"};
};

namespace {

// The fields from count to spawn can be set from JSON. The last three are not passed to Reflect,
// so a scene file cannot set them; they only record what happened to the component.
class Gadget : public Component {
public:
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Gadget> partner;
    std::vector<Ref<SceneObject>> list;
    LayerMask mask;
    SceneEvent onPoke;
    TemplateRef spawn;
    int pokes = 0;
    int lastArg = 0;
    // Latched in OnCreate, so it tells the state at that moment and does not follow later changes
    // to the fields.
    bool createdWithFields = false;

    // These strings are the keys and method names that the test JSON uses, and they also appear in
    // expected error texts. Renaming one means changing both. A key that is not listed is an
    // error, not ignored: "cuont" gives "Gadget has no field 'cuont'".
    static void Reflect(Reflector<Gadget>& r) {
        r.Field("count", &Gadget::count)
            .Field("speed", &Gadget::speed)
            .Field("flag", &Gadget::flag)
            .Field("label", &Gadget::label)
            .Field("offset", &Gadget::offset)
            .Field("mood", &Gadget::mood)
            .Field("numbers", &Gadget::numbers)
            .Field("target", &Gadget::target)
            .Field("anchor", &Gadget::anchor)
            .Field("partner", &Gadget::partner)
            .Field("list", &Gadget::list)
            .Field("mask", &Gadget::mask)
            .Field("onPoke", &Gadget::onPoke)
            .Field("spawn", &Gadget::spawn)
            .Method("Poke", &Gadget::Poke)
            .Method("PokeWith", &Gadget::PokeWith);
    }
    void Poke() { ++pokes; }
    // Takes an int so that events with an argument can be tested: an entry with "argument": 7 must
    // leave 7 in lastArg, and an entry without an argument must be refused.
    void PokeWith(int v) { lastArg = v; }

protected:
    // One non-default value among the three is enough. A Gadget whose JSON sets none of them, such
    // as the one on Other in kGoodScene, leaves the flag false.
    void OnCreate() override { createdWithFields = count != 0 || !label.empty() || target; }
};

class SceneFileTest : public ::testing::Test {
protected:
    // The project file is written and the root set before ProjectSettings is reset, so that
    // settings read afterwards come from this folder. The subfolders must be made first, since
    // Write does not create directories.
    void SetUp() override {
        RegisterType<Gadget>("Gadget");
        root = MakeTempDir("isle-scene-test");
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        // Order matters in these lists. Ground is layer 1 and Enemy layer 2, which the layer and
        // mask checks rely on, and B is the second scene, hence build index 1.
        Write(
            "project.json",
            R"({"layers": ["Default", "Ground", "Enemy"], "tags": ["Player"], "scenes": ["A", "B"]})");
        Assets::SetRoot(root);
        ProjectSettings::Reset();
    }
    // The root goes back to the source tree's assets before the temporary folder is deleted, so
    // Assets is not left pointing at a missing directory. The world is a fixture member and is
    // destroyed only after this has run.
    void TearDown() override {
        Assets::SetRoot(std::filesystem::path(ISLE_SOURCE_DIR) / "assets");
        ProjectSettings::Reset();
        std::filesystem::remove_all(root);
    }
    // The path is relative to the temporary root, and an existing file is replaced. The stream is
    // a temporary that closes at the end of the statement, so the text is on disk before the next
    // call reads it.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    // Always uses the name S, which is why the expected messages begin with assets/scenes/S.json.
    // Each call overwrites the text of the one before, so a test can check many variants in a
    // loop.
    std::vector<ContentError> Check(const std::string& sceneText) {
        Write("scenes/S.json", sceneText);
        return SceneManager::CheckScene(world, "S");
    }

    std::filesystem::path root;
    World world;
};

// Player comes first yet refers to Other, which is defined later, so references can only be
// resolved once the objects of the file are known. The three onPoke entries cover a method without
// a component name, one with a component and an int, and a method of the object itself.
const char* kGoodScene = R"({"objects": [
  {"name": "Player", "tag": "Player", "layer": "Ground",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
   "components": [{"type": "Gadget", "count": 3, "speed": 2.5, "flag": true, "label": "hi",
                   "offset": [1, 0, 0], "mood": "Angry", "numbers": [1, 2],
                   "target": "Player/Orientation", "anchor": "Player", "partner": "Other",
                   "list": ["Other", null], "mask": ["Ground", "Enemy"],
                   "onPoke": [{"target": "Other", "method": "Poke"},
                              {"target": "Other", "component": "Gadget", "method": "PokeWith", "argument": 7},
                              {"target": "Other/Hidden", "method": "SetActive", "argument": true}]}],
   "children": [{"name": "Orientation"}]},
  {"name": "Other", "components": [{"type": "Gadget", "enabled": false}],
   "children": [{"name": "Hidden", "active": false}]}
]})";

}  // namespace

TEST_F(SceneFileTest, LoadsFieldsReferencesAndEventsBeforeAnythingRuns) {
    Write("scenes/A.json", kGoodScene);
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    SceneObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->Layer(), 1);
    // A turn of 90 degrees about y takes +z to +x, so a forward direction of +z ends up with x
    // equal to 1.
    EXPECT_NEAR(player->GetTransform().Forward().x, 1.0f, 1e-5f);
    auto* g = player->GetComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    // The file sets count, label and target, and OnCreate must already have seen them.
    EXPECT_TRUE(g->createdWithFields);
    EXPECT_EQ(g->count, 3);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->mood, Mood::Angry);
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(g->target.Get(), world.Find("Player/Orientation"));
    EXPECT_EQ(g->anchor.Get(), &player->GetTransform());
    SceneObject* other = world.Find("Other");
    EXPECT_EQ(g->partner.Get(), other->GetComponent<Gadget>());
    ASSERT_EQ(g->list.size(), 2u);
    EXPECT_EQ(g->list[0].Get(), other);
    // A null in the file keeps its place as an empty reference instead of being dropped, so the
    // list still has two entries.
    EXPECT_FALSE(g->list[1]);
    // Ground is bit 1 and Enemy bit 2: 2 + 4 = 6, or 0b110.
    EXPECT_EQ(g->mask.bits, 0b110u);
    EXPECT_FALSE(other->GetComponent<Gadget>()->IsEnabled());
    // Other's Gadget is disabled, yet the calls below still reach it: being disabled does not stop
    // an event from calling a component's methods.
    g->onPoke.Invoke();
    EXPECT_EQ(other->GetComponent<Gadget>()->pokes, 1);
    EXPECT_EQ(other->GetComponent<Gadget>()->lastArg, 7);
    // Hidden is inactive in the file, so a true value here can only come from the SetActive entry
    // of the event.
    EXPECT_TRUE(other->FindChild("Hidden")->ActiveSelf());
}

TEST_F(SceneFileTest, BrokenFilesNameFilePointerAndReason) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "cuont": 1}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/cuont: Gadget has no field 'cuont'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": "3"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": 3.5}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "target": "B/C"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/target: no object at path 'B/C'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "partner": "A/K"}], "children": [{"name": "K"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/partner: object 'K' has no Gadget"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mood": "Happy"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/mood: expected one of Calm, Angry"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "offset": [1, 2]}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/offset: expected an array of 3 numbers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "mask": ["Water"]}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/mask/0: unknown layer 'Water'"},
        {R"({"objects": [{"name": "A", "tag": "Boss"}]})",
         "assets/scenes/S.json: /objects/0/tag: unknown tag 'Boss'"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})",
         "assets/scenes/S.json: /objects/0/colour: unknown object key"},
        {R"({"objects": [{"tag": "Player"}]})",
         "assets/scenes/S.json: /objects/0: an object needs a name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "onPoke": [{"target": "A", "method": "Jump"}]}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/onPoke/0: object 'A' has no component with "
         "a method 'Jump'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "onPoke": [{"target": "A", "method": "PokeWith"}]}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/onPoke/0: the method takes an int"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "spawn": "Missing"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/spawn: template 'Missing' cannot be "
         "loaded: assets/templates/Missing.json: /: cannot be read"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "spawn": "../scenes/S"}]}]})",
         "assets/scenes/S.json: /objects/0/components/0/spawn: '../scenes/S' is not a template "
         "name"},
        {R"({"objects": 3})", "assets/scenes/S.json: /objects: expected an array of objects"},
        {"{\"objects\": [\n  {\"name\": }\n]}",
         "assets/scenes/S.json: line 2, column 12: not valid JSON"},
    };
    // Only the first error is compared, so a case may cause further ones. The JSON text is printed
    // on failure because the table entries have no names.
    for (const Case& c : cases) {
        auto errors = Check(c.text);
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().ToString(), c.expected) << c.text;
    }
}

// A path is walked name by name: the first root of a name that has the rest, then at each step
// the first child of that name. Namesakes, empty names and names with a slash in them included.
TEST_F(SceneFileTest, ReferencesFollowPathsAsTheyAreWalked) {
    Write("scenes/A.json", R"({"objects": [
      {"name": "Host", "components": [{"type": "Gadget",
        "list": ["A", "A/B", "A/D", "A/B/K", "A/B/C", "G//H", "G/", "Host"]}]},
      {"name": "A", "children": [{"name": "B", "children": [{"name": "K"}]},
                                 {"name": "B", "children": [{"name": "C"}]}]},
      {"name": "A", "children": [{"name": "D"}, {"name": "B", "children": [{"name": "C"}]}]},
      {"name": "E", "children": [{"name": "x/y"}]},
      {"name": "G", "children": [{"name": "", "children": [{"name": "H"}]}]}
    ]})");
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    const auto& roots = world.ActiveScene().Roots();
    ASSERT_EQ(roots.size(), 5u);
    // Children are picked by index, since several share a name and a lookup by name would repeat
    // the very rule being tested.
    auto child = [](SceneObject* o, size_t i) {
        return &o->GetTransform().Children()[i]->GetObject();
    };
    // A/B/C: the first A's first B has no C, so the second A is tried.
    const std::vector<SceneObject*> expected = {roots[1],
                                                child(roots[1], 0),
                                                child(roots[2], 0),
                                                child(child(roots[1], 0), 0),
                                                child(child(roots[2], 1), 0),
                                                child(child(roots[4], 0), 0),
                                                roots[4],
                                                roots[0]};
    // "A/D" lands in the second A because the first has no D. "G//H" passes through the child with
    // the empty name, whereas "G/" stops at G itself and does not enter that child.
    const auto& list = roots[0]->GetComponent<Gadget>()->list;
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].Get(), expected[i]) << i;

    // Within one root there is no going back: the first B has no C and its namesake is never
    // tried. A slash in a name is read as a step.
    for (const char* path : {"A/B/C", "E/x/y", "A/C", "Nobody"}) {
        // This scene has a single A, so no second root can rescue "A/B/C". "A/C" fails because C
        // is a grandchild and a step looks only at direct children. "E/x/y" looks for a child x,
        // while the only child is named "x/y".
        const std::string text = std::string(R"({"objects": [{"name": "A", "components": [{"type":
            "Gadget", "target": ")") +
                                 path + R"("}], "children": [{"name": "B"}, {"name": "B",
            "children": [{"name": "C"}]}]}, {"name": "E", "children": [{"name": "x/y"}]}]})";
        auto errors = Check(text);
        // One bad reference must give exactly one error, with the path quoted as it was written.
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_EQ(errors.front().ToString(),
                  std::string("assets/scenes/S.json: /objects/0/components/0/target: no object at "
                              "path '") +
                      path + "'");
    }
}

// Objects with many children have them looked up by name: the first of a name still wins, and
// there is no going back to a later namesake.
TEST_F(SceneFileTest, ReferencesIntoObjectsWithManyChildren) {
    // The names repeat after 30: children 0 to 29 are N0 to N29, and 30 to 39 are N0 to N9 again.
    // Each has one child numbered by its own position, so C3 and C33 tell the two N3 objects
    // apart.
    std::string children;
    for (int i = 0; i < 40; ++i)
        children += (i ? ", " : "") + std::string(R"({"name": "N)") + std::to_string(i % 30) +
                    R"(", "children": [{"name": "C)" + std::to_string(i) + R"("}]})";
    Write("scenes/A.json", R"({"objects": [
      {"name": "Host", "components": [{"type": "Gadget", "list": ["W/N29", "W/N3/C3", "W/N0"]}]},
      {"name": "W", "children": [)" +
                               children + "]}]}");
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    const auto& roots = world.ActiveScene().Roots();
    const auto& wide = roots[1]->GetTransform().Children();
    const auto& list = roots[0]->GetComponent<Gadget>()->list;
    ASSERT_EQ(list.size(), 3u);
    // N29 occurs once. N3 and N0 below occur twice, and their earlier positions, 3 and 0, must be
    // the ones found.
    EXPECT_EQ(list[0].Get(), &wide[29]->GetObject());
    EXPECT_EQ(list[1].Get(), &wide[3]->GetChild(0)->GetObject());
    EXPECT_EQ(list[2].Get(), &wide[0]->GetObject());

    // N3's namesake (the 34th child) holds C33, but the path stops at the first N3.
    const auto errors = Check(R"({"objects": [{"name": "Host", "components": [{"type": "Gadget",
        "target": "W/N3/C33"}]}, {"name": "W", "children": [)" +
                              children + "]}]}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().ToString(),
              "assets/scenes/S.json: /objects/0/components/0/target: no object at path "
              "'W/N3/C33'");
}

TEST_F(SceneFileTest, OnePassReportsEveryProblem) {
    // Two bad fields in one component and a bad tag on the next object make three errors. The
    // check has to go on after a problem both within a component and from object to object.
    auto errors = Check(
        R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "count": "x", "speed": "y"}]},
                                         {"name": "B", "tag": "Nope"}]})");
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SceneFileTest, BrokenSceneIsNotActivated) {
    Write("scenes/A.json", kGoodScene);
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    Write("scenes/B.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // The result is looked at after a frame, since LoadScene itself is not asked for one here.
    world.Scenes().LoadScene("B");
    world.Frame(1.0 / 60);
    // The failure shows in this flag, while the scene that was active stays active with its
    // objects.
    EXPECT_TRUE(world.Scenes().Failed());
    EXPECT_EQ(world.ActiveScene().Name(), "A");
    EXPECT_NE(world.Find("Player"), nullptr);
}

TEST_F(SceneFileTest, TemplatesCloneWithInnerReferencesAndTransform) {
    // The target is "Tip", not "Spark/Tip": a path inside a template starts from the children of
    // the template's own root.
    Write("templates/Spark.json",
          R"({"name": "Spark", "components": [{"type": "Gadget", "target": "Tip"}],
                                      "children": [{"name": "Tip", "transform": {"position": [0, 0, 1]}}]})");
    Write(
        "scenes/A.json",
        R"({"objects": [{"name": "Gun", "components": [{"type": "Gadget", "spawn": "Spark"}]}]})");
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    auto* gun = world.Find("Gun")->GetComponent<Gadget>();
    ASSERT_TRUE(gun->spawn);
    SceneObject* a = Clone(gun->spawn, {5, 0, 0}, EulerToQuaternion({0, 90, 0}));
    // glm::quat takes w first, so this is the identity rotation. The second clone serves to show
    // that inner references are not shared between clones.
    SceneObject* b = Clone(gun->spawn, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    auto* ga = a->GetComponent<Gadget>();
    EXPECT_EQ(ga->target.Get(), a->FindChild("Tip"));
    // Spark sets only target, so the flag proves that the reference was already resolved in the
    // clone when OnCreate ran.
    EXPECT_TRUE(ga->createdWithFields);
    EXPECT_NE(ga->target.Get(), b->GetComponent<Gadget>()->target.Get());
    // Tip sits at (0, 0, 1) under the root. Turned by 90 degrees about y it becomes (1, 0, 0), and
    // adding the clone's position (5, 0, 0) gives (6, 0, 0).
    glm::vec3 tip = a->FindChild("Tip")->GetTransform().Position();
    EXPECT_NEAR(tip.x, 6, 1e-5);
    EXPECT_NEAR(tip.z, 0, 1e-5);
}

TEST_F(SceneFileTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    // Forty objects, O0 to O39, give the load enough work to stretch over several frames; the
    // check that more than three frames passed depends on it.
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) + "\"}";
    Write("scenes/A.json", kGoodScene);
    Write("scenes/B.json", "{\"objects\": [" + objects + "]}");
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    SceneObject& keeper = world.CreateObject("Keeper");
    // Keeper belongs to neither file and must still be found after the switch to B, while Player
    // goes away with A.
    world.KeepAcrossScenes(keeper);
    auto load = world.Scenes().LoadSceneAsync("B");
    load->allowSceneActivation = false;
    // Starts below any progress value so that the first comparison in the loop passes; from then
    // on progress may stand still but not fall.
    float last = -1;
    int frames = 0;
    // The bound of 100 frames turns a load that never reaches 0.9 into a failed check instead of
    // an endless loop.
    while (load->progress < 0.9f && frames < 100) {
        world.Frame(1.0 / 60);
        EXPECT_GE(load->progress, last);
        last = load->progress;
        ++frames;
    }
    EXPECT_GT(frames, 3);
    // Two more frames after reaching 0.9 show that progress really holds there and that A stays
    // active while activation is not allowed.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveScene().Name(), "A");
    EXPECT_EQ(world.Find("O1"), nullptr);  // built but not live
    load->allowSceneActivation = true;
    // With the objects already built, a single frame is enough to activate the scene.
    world.Frame(1.0 / 60);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "B");
    EXPECT_EQ(world.Find("Player"), nullptr);
    EXPECT_NE(world.Find("O39"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    // Reload by build index.
    world.Scenes().ReloadActiveScene();
    world.Frame(1.0 / 60);
    // B is the second entry of "scenes" in project.json, and a reload must keep that index.
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
    EXPECT_NE(world.Find("O39"), nullptr);
}

TEST_F(SceneFileTest, AssetPathsMayNotLeaveTheAssetsFolder) {
    // A step upwards is fine as long as the path ends up inside the root. No A.json has been
    // written in this test, so Resolve does not need the file to exist.
    EXPECT_NO_THROW(Assets::Resolve("scenes/../scenes/A.json"));
    // The second path enters one folder and climbs two, which leaves it one level above the root.
    for (const char* bad : {"../outside.json", "scenes/../../x", "/etc/passwd", ""}) {
        EXPECT_THROW(Assets::Resolve(bad, "assets/scenes/S.json"), ContentException) << bad;
    }
    // The folder is a sibling of the root and takes its name from it, so that tests running with
    // different roots do not collide. The link inside the root leads there, so the path looks
    // harmless as text and is refused only if links are followed.
    std::filesystem::create_directories(root / ".." / (root.filename().string() + "-outside"));
    std::filesystem::create_directory_symlink(root / ".." / (root.filename().string() + "-outside"),
                                              root / "link");
    EXPECT_THROW(Assets::Resolve("link/file.json"), ContentException);
    // Lies outside the root, so TearDown would not delete it.
    std::filesystem::remove_all(root / ".." / (root.filename().string() + "-outside"));
}

TEST_F(SceneFileTest, CheckCommandListsEveryProblemOfEveryFile) {
    Write("scenes/A.json", kGoodScene);
    Write(
        "scenes/B.json",
        R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}, {"name": "Y", "tag": "Boss"}]})");
    // A template file is itself one object, so its pointers begin at /components with no
    // /objects/0 before them.
    Write("templates/T.json",
          R"({"name": "T", "components": [{"type": "Gadget", "count": true}]})");
    std::ostringstream out;
    // With an empty list the whole folder is checked: project.json, the two scenes and the
    // template make the four files. The result is 2 although three problems are listed, so it must
    // not be read as the number of problems.
    EXPECT_EQ(ContentCheck::Run(world, {}, out), 2);
    EXPECT_EQ(out.str(),
              "assets/scenes/B.json: /objects/0/components/0/type: unknown component type 'Nope'\n"
              "assets/scenes/B.json: /objects/1/tag: unknown tag 'Boss'\n"
              "assets/templates/T.json: /components/0/count: expected an integer\n"
              "4 files checked, 3 problems\n");
    std::ostringstream good;
    // Naming one file limits the check to it: the result is 0 even though the broken B and T are
    // still there.
    EXPECT_EQ(ContentCheck::Run(world, {(root / "scenes" / "A.json").string()}, good), 0);
}

// Numbers no field can hold, nesting no hierarchy should have and control characters in names
// are each a content error naming the place; none stops the program.
TEST_F(SceneFileTest, HostileContentIsAContentErrorNeverACrash) {
    // Puts the given field text into a fixed scene, so that a pointer into it always begins with
    // /objects/0/components/0/, the prefix kept in "at".
    auto gadget = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", "components": [{"type": "Gadget", )" + fields +
               "}]}]}";
    };
    const std::string at = "assets/scenes/S.json: /objects/0/components/0/";
    // Holds strings, not pointers as in the earlier table, because these texts are put together at
    // run time and pointers to the temporaries would dangle.
    struct Case {
        std::string text;
        std::string expected;
    };
    // 1e999 overflows even a double, so the parser refuses the file before there is a field to
    // point at. 1e39 fits a double but not a float; -2e9 and 1e30 would fit a float, so the
    // accepted range is narrower than the type's. The integers are 2^64 - 1, 2^63, one below the
    // smallest 32-bit int, and 2^32, which would become 0 if cut to 32 bits. Control characters
    // come back escaped in the message.
    const Case cases[] = {
        {gadget(R"("speed": 1e999)"),
         "assets/scenes/S.json: /: not readable JSON: [json.exception.out_of_range.406] number "
         "overflow parsing '1e999'"},
        {gadget(R"("speed": 1e39)"), at + "speed: number out of range"},
        {gadget(R"("speed": -2e9)"), at + "speed: number out of range"},
        {gadget(R"("offset": [0, 1e30, 0])"), at + "offset/1: number out of range"},
        {gadget(R"("count": 18446744073709551615)"), at + "count: integer out of range"},
        {gadget(R"("count": 9223372036854775808)"), at + "count: integer out of range"},
        {gadget(R"("count": -2147483649)"), at + "count: integer out of range"},
        {gadget(R"("numbers": [1, 4294967296])"), at + "numbers/1: integer out of range"},
        {gadget(R"("cu\nont": 2)"), at + "cu\\nont: Gadget has no field 'cu\\nont'"},
        {R"({"objects": [{"name": "A", "tag": "\u001b[31mred"}]})",
         "assets/scenes/S.json: /objects/0/tag: unknown tag '\\x1b[31mred'"},
    };
    for (const Case& c : cases) {
        auto errors = Check(c.text);
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.back().ToString(), c.expected) << c.text;
    }

    // 100,000 levels of children: refused at the limit, without walking the rest.
    std::string deep = R"({"objects": [)";
    const int levels = 100000;
    // Each level opens an object and its children array; the next loop closes them with the array
    // first, and the final "]}" closes the outer list.
    for (int i = 0; i < levels; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) deep += "]}";
    deep += "]}";
    auto errors = Check(deep);
    // The limit is reported once, not again for each level below it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].reason.find("nest deeper than 100"), std::string::npos);

    // A template that places itself stops at the same limit.
    Write("templates/Loop.json", R"({"name": "L", "children": [{"template": "Loop"}]})");
    errors = Check(R"({"objects": [{"template": "Loop"}]})");
    ASSERT_FALSE(errors.empty());
    // The error names the template, not the scene that placed it, because the nesting goes too
    // deep inside Loop.json.
    EXPECT_EQ(errors.back().file, "assets/templates/Loop.json");
    EXPECT_NE(errors.back().reason.find("nest deeper than 100"), std::string::npos);
}

TEST_F(SceneFileTest, FilesPastTheSizeLimitAreRefusedUnread) {
    {
        // Seeking to the limit and writing one byte gives a file of the limit plus one byte
        // without producing the content in between. The inner scope closes the stream, so the size
        // is final before the check. The bytes are not valid JSON either, so an error about size
        // shows that the size was looked at first.
        std::ofstream big(root / "scenes" / "S.json", std::ios::binary);
        big.seekp(static_cast<std::streamoff>(FileLimits::kJson));
        big.put(' ');
    }
    auto errors = SceneManager::CheckScene(world, "S");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "assets/scenes/S.json: /: is larger than the limit of 64 MiB");
}

namespace {
// Loads another scene from inside its own Tick, which frees it with the scene it belongs to.
class SceneSwitcher : public Component {
public:
    static constexpr Phases kPhases = Phases::Tick;
    // Static, like loadedAtOnce, so the values can still be read after the components have been
    // freed with their scene.
    inline static int ticks = 0;
    // Starts as true so that a false value can only have been stored by Tick.
    inline static bool loadedAtOnce = true;
    void Tick() {
        ++ticks;
        // Asked for during a frame, this returns false and the change is put off, so the component
        // is still alive when the result is stored.
        loadedAtOnce = World::Current().Scenes().LoadSceneNow("B");
    }
};
}  // namespace

TEST_F(SceneFileTest, ASceneLoadAskedForInsideTickWaitsForTheEndOfTheFrame) {
    RegisterType<SceneSwitcher>("SceneSwitcher");
    Write("scenes/A.json",
          R"({"objects": [{"name": "S1", "components": [{"type": "SceneSwitcher"}]},
                                           {"name": "S2", "components": [{"type": "SceneSwitcher"}]}]})");
    Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
    // Outside a frame the same call loads at once and returns true.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("A"));
    LogCapture log;
    // The counter outlives a test run, so it is set to zero before the frame whose ticks are
    // counted.
    SceneSwitcher::ticks = 0;
    world.Frame(1.0 / 60);
    // Both switchers ran their Tick in the frame (the first did not free the second), and the
    // scene changed once the frame was over.
    EXPECT_EQ(SceneSwitcher::ticks, 2);
    EXPECT_FALSE(SceneSwitcher::loadedAtOnce);
    EXPECT_EQ(world.ActiveScene().Name(), "B");
    EXPECT_NE(world.Find("InB"), nullptr);
    EXPECT_EQ(world.Find("S1"), nullptr);
    // One error for each of the two switchers, since both make the call within the same frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text(LogLevel::Error);
    EXPECT_NE(log.Text(LogLevel::Error).find("LoadSceneNow(\"B\") called while the frame runs"),
              std::string::npos);
    // The switchers went away with scene A, so another frame must leave the count at 2.
    world.Frame(1.0 / 60);
    EXPECT_EQ(SceneSwitcher::ticks, 2);
}
