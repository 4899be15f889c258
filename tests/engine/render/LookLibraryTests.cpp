/*
 * Tests the path from a JSON look file to scene objects. LookLibrary first loads text or a file
 * and collects problems, each with the JSON path where it was found; then looks can be queried by
 * key, or built into GameObjects with meshes, materials, anchors and, for effects, a LookAnimator.
 * The validation cases feed it one faulty document each, the loading and building tests use small
 * sound ones, and the last suite loads the game's moon and mars files. Building puts objects into
 * the active scene, which is shared between tests, so that fixture shuts the World down
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/LookAnimator.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

using engine::LookLibrary;
using ::testing::HasSubstr;

// A look file with one material and the given looks (a JSON object's members).
std::string Document(const std::string& looks, const std::string& extra = "") {
    // `extra` is pasted in right after the closing brace of the materials, so it has to bring its
    // own leading comma, as in `, "groups": {...}`. Both materials are present in each document,
    // and the 0.4 opacity of glass is what makes it translucent in the building tests.
    return R"({"name": "Test", "materials": {"grey": {"colour": "#808080"}, "glass": {"colour": [0.5, 0.8, 1.0], "opacity": 0.4}})" +
           extra + R"(, "looks": {)" + looks + "}}";
}

struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold nothing
    // but letters, digits and underscores.
    const char* name;
    std::string text;
    std::string error;  // expected within one of the reported problems
};

class LookLibraryValidation : public ::testing::TestWithParam<BadCase> {};

// Loading has to return false, and each problem must start with the source name given to LoadText
// followed by a path from the root `$`. The expected text may be in any of the problems, since one
// fault can lead to more than one report; they are joined with line breaks before the search,
// which also prints them all when it fails.
TEST_P(LookLibraryValidation, ReportsTheProblemWithItsJsonPath) {
    LookLibrary looks;
    EXPECT_FALSE(looks.LoadText(GetParam().text, "test.json"));
    std::string all;
    for (const std::string& error : looks.Errors()) {
        EXPECT_THAT(error, ::testing::StartsWith("test.json: $"));
        all += error + "\n";
    }
    EXPECT_THAT(all, HasSubstr(GetParam().error));
}

// The expected texts pin down the place as well as the reason. In UnknownMaterial the first part
// is right and the second wrong, so the path has to say parts[1]; in ProblemInsideAGroup it has to
// lead to the group where the fault is written, not to the part that uses it. Range problems are
// matched up to "must lie between", which leaves the limits free to change without touching these
// cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookLibraryValidation,
    ::testing::Values(
        BadCase{"NotJson", "{looks", "$: is not JSON"},
        BadCase{"NoLooks", R"({"materials": {"grey": {"colour": "#808080"}}})", "$.looks: must be an object"},
        BadCase{"NoMaterials", R"({"looks": {"a": {"parts": []}}})", "$.materials: must be an object"},
        BadCase{"BadColour", R"({"materials": {"grey": {"colour": "#80808"}}, "looks": {}})",
                "$.materials[\"grey\"].colour: colour '#80808' is not of the form #rrggbb"},
        BadCase{"OpacityOutOfRange",
                R"({"materials": {"grey": {"colour": "#808080", "opacity": 2}}, "looks": {}})",
                "$.materials[\"grey\"].opacity: must lie between"},
        BadCase{"UnknownShape", Document(R"("a": {"parts": [{"shape": "cube", "material": "grey"}]})"),
                "$.looks[\"a\"].parts[0].shape: unknown shape 'cube'"},
        BadCase{
            "UnknownMaterial",
            Document(
                R"("a": {"parts": [{"shape": "box", "size": [1, 1, 1], "material": "grey"}, {"shape": "box", "size": [1, 1, 1], "material": "gray"}]})"),
            "$.looks[\"a\"].parts[1].material: unknown material 'gray'"},
        BadCase{"MissingSize", Document(R"("a": {"parts": [{"shape": "box", "material": "grey"}]})"),
                "$.looks[\"a\"].parts[0].size: is missing"},
        BadCase{
            "NegativeRadius",
            Document(
                R"("a": {"parts": [{"shape": "cylinder", "radius": -1, "height": 1, "material": "grey"}]})"),
            "$.looks[\"a\"].parts[0].radius: must lie between"},
        BadCase{
            "BadPosition",
            Document(
                R"("a": {"parts": [{"shape": "sphere", "radius": 1, "at": [0, 1], "material": "grey"}]})"),
            "$.looks[\"a\"].parts[0].at: must be a list of three numbers"},
        BadCase{
            "TooManySegments",
            Document(
                R"("a": {"parts": [{"shape": "dome", "radius": 1, "segments": 5000, "material": "grey"}]})"),
            "$.looks[\"a\"].parts[0].segments: must lie between"},
        BadCase{"UnknownGroup", Document(R"("a": {"parts": [{"use": "hut"}]})"),
                "$.looks[\"a\"].parts[0].use: unknown group 'hut'"},
        BadCase{
            "GroupUsingItself",
            Document(R"("a": {"parts": [{"use": "loop"}]})", R"(, "groups": {"loop": [{"use": "loop"}]})"),
            "groups nest deeper than"},
        BadCase{"ProblemInsideAGroup",
                Document(R"("a": {"parts": [{"use": "hut"}]})",
                         R"(, "groups": {"hut": [{"shape": "torus", "radius": 1, "material": "grey"}]})"),
                "$.groups[\"hut\"][0].tube: is missing"},
        BadCase{
            "UnknownBase",
            Document(
                R"("a": {"base": "b", "parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}]})"),
            "$.looks[\"a\"].base: unknown look 'b'"},
        BadCase{"BasesInACircle",
                Document(R"("a": {"base": "b", "parts": []}, "b": {"base": "a", "parts": []})"),
                "looks build on each other in a circle"},
        BadCase{"EmptyLook", Document(R"("a": {"parts": []})"),
                "$.looks[\"a\"].parts: the look has no parts"},
        BadCase{
            "BadAnchor",
            Document(
                R"("a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}], "anchors": {"icons": "top"}})"),
            "$.looks[\"a\"].anchors[\"icons\"]: must be a list of three numbers"},
        BadCase{
            "BadRepeat",
            Document(
                R"("a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey", "repeat": {"count": 0}}]})"),
            "$.looks[\"a\"].parts[0].repeat.count: must lie between"},
        BadCase{"BadSunDirection",
                Document(R"("a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}]})",
                         R"(, "environment": {"sun": {"direction": [0, 0, 0]}})"),
                "$.environment.sun.direction: must not be zero"},
        BadCase{
            "MisspeltPartMember",
            Document(R"("a": {"parts": [{"shape": "dome", "radius": 1, "segmets": 8, "material": "grey"}]})"),
            "$.looks[\"a\"].parts[0].segmets: unknown member"},
        BadCase{
            "MisspeltMaterialMember",
            R"({"materials": {"grey": {"colour": "#808080", "opacty": 0.5}}, "looks": {"a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}]}}})",
            "$.materials[\"grey\"].opacty: unknown member"},
        BadCase{"MisspeltRootMember",
                Document(R"("a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}]})",
                         R"(, "enviroment": {})"),
                "$.enviroment: unknown member"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookLibraryLoading, AFaultyPartIsLeftOutAndTheRestStillLoads) {
    LookLibrary looks;
    // False here means that there were problems, not that nothing was loaded: the sound look and
    // the sound part of the other one can still be used.
    EXPECT_FALSE(looks.LoadText(
        Document(R"("good": {"parts": [{"shape": "box", "size": [1, 1, 1], "material": "grey"}]},
                    "mixed": {"parts": [{"shape": "box", "size": [1, 1, 1], "material": "grey"}, {"shape": "blob", "material": "grey"}]})"),
        "test.json"));
    EXPECT_TRUE(looks.Has("good"));
    // Stops the test if the look is gone, because the next line follows the pointer from Find.
    ASSERT_TRUE(looks.Has("mixed"));
    // The box stays and the part with the unknown shape "blob" is dropped.
    EXPECT_EQ(looks.Find("mixed")->parts.size(), 1u);
}

// Three looks in a chain: hut/1 builds on hut/0, and hut/1/extra on hut/1. The last has an empty
// parts list, which is accepted because its base supplies parts; without a base the same list is
// the EmptyLook problem above.
TEST(LookLibraryLoading, ALookBuiltOnAnotherHasItsPartsAndAnchorsToo) {
    LookLibrary looks;
    ASSERT_TRUE(looks.LoadText(
        Document(
            R"("hut/0": {"parts": [{"shape": "dome", "radius": 0.3, "material": "grey"}], "anchors": {"icons": [0, 0.5, 0]}},
                    "hut/1": {"base": "hut/0", "parts": [{"shape": "box", "size": [0.1, 0.1, 0.1], "material": "glass", "repeat": {"count": 3, "step": [0.2, 0, 0]}}]},
                    "hut/1/extra": {"base": "hut/1", "parts": [], "anchors": {"icons": [0, 0.9, 0]}})"),
        "test.json"))
        << looks.Errors().front();
    // One dome from hut/0 plus the box repeated three times makes 4, so a repeat is stored as
    // separate parts.
    EXPECT_EQ(looks.Find("hut/1")->parts.size(), 4u);
    // hut/1 names no anchors and takes this one from its base.
    EXPECT_EQ(looks.Anchor("hut/1", "icons"), glm::vec3(0, 0.5f, 0));
    // An anchor of the same name replaces the inherited one, here raising it from 0.5 to 0.9.
    EXPECT_EQ(looks.Anchor("hut/1/extra", "icons"), glm::vec3(0, 0.9f, 0));
    // A missing anchor gives an empty optional rather than a zero position, which could be
    // mistaken for a real one.
    EXPECT_EQ(looks.Anchor("hut/1", "flag"), std::nullopt);
    // KeysUnder lists one level only: hut/1/extra has a further slash after the prefix and is left
    // out. The tileset test below counts variants by this rule.
    EXPECT_EQ(looks.KeysUnder("hut/"), (std::vector<std::string>{"hut/0", "hut/1"}));
}

class LookLibraryBuilding : public ::testing::Test {
protected:
    // Build creates its objects in the active scene, so they would otherwise still be there for
    // the next test.
    void TearDown() override { engine::World::Shutdown(); }
};

// The three parts use two materials. Box and mast are both grey and share one submesh, while the
// glass dome gets the other, so the body can be drawn with two materials instead of three parts.
TEST_F(LookLibraryBuilding, ALookBecomesOneMergedBodyWithASubMeshPerMaterialAndItsAnchors) {
    LookLibrary looks;
    ASSERT_TRUE(looks.LoadText(
        Document(R"("house": {"parts": [{"shape": "box", "size": [1, 1, 1], "material": "grey"},
                                        {"shape": "dome", "radius": 0.5, "at": [0, 1, 0], "material": "glass"},
                                        {"shape": "mast", "height": 1, "at": [0.3, 1, 0], "material": "grey"}],
                             "anchors": {"statusIcons": [0, 2, 0]}})"),
        "test.json"));
    engine::GameObject& parent = engine::SceneManager::Active().CreateObject("parent");
    engine::GameObject& house = looks.Build("house", &parent);
    EXPECT_EQ(house.Parent(), &parent);
    EXPECT_EQ(house.Name(), "house");
    // Parts that do not move are merged into this one child, and anchors become children of their
    // own, named "anchor/" plus the anchor's name.
    engine::GameObject* body = house.FindChild("body");
    ASSERT_NE(body, nullptr);
    const auto* renderer = body->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh()->SubMeshes().size(), 2u);
    EXPECT_EQ(renderer->Materials().size(), 2u);
    // Submesh and material indices go together: 0 is grey and 1 is glass, which is translucent
    // through its opacity of 0.4.
    EXPECT_TRUE(renderer->MaterialFor(1)->IsTranslucent());
    engine::GameObject* anchor = house.FindChild("anchor/statusIcons");
    ASSERT_NE(anchor, nullptr);
    // The anchor's position is relative to the house, so it moves along when the house is placed.
    EXPECT_EQ(anchor->transform().position, glm::vec3(0, 2, 0));
    // A second object of the same look shares the mesh.
    engine::GameObject& again = looks.Build("house");
    // Compares the mesh itself, not its contents: building a look many times must not make a new
    // mesh for each object.
    EXPECT_EQ(again.FindChild("body")->GetComponent<engine::MeshRenderer>()->GetMesh(), renderer->GetMesh());
}

// Build returns a reference and so has no null to report a missing look with. The caller gets an
// object with the requested name and no children instead.
TEST_F(LookLibraryBuilding, AnUnknownLookGivesAnEmptyObject) {
    LookLibrary looks;
    ASSERT_TRUE(looks.LoadText(
        Document(R"("a": {"parts": [{"shape": "panel", "size": [1, 1], "material": "grey"}]})"), "t"));
    engine::GameObject& object = looks.Build("nothing");
    EXPECT_EQ(object.Name(), "nothing");
    EXPECT_EQ(object.ChildCount(), 0u);
}

// An animated part cannot be merged into a body, because it needs a transform and a material of
// its own. It becomes a direct child, and the LookAnimator on the root object changes it over the
// lifetime.
TEST_F(LookLibraryBuilding, AnEffectAnimatesItsPartsAndEndsByItself) {
    LookLibrary looks;
    ASSERT_TRUE(looks.LoadText(
        Document(
            R"("puff": {"lifetime": 1.0, "parts": [{"shape": "sphere", "radius": 0.1, "at": [0, 0.2, 0], "material": "glass",
                                                        "animate": {"rise": [0, 1, 0], "grow": [1, 2], "fade": true}}]})"),
        "test.json"));
    engine::GameObject& puff = looks.Build("puff");
    auto* animator = puff.GetComponent<engine::LookAnimator>();
    ASSERT_NE(animator, nullptr);
    // The one part is the only child; there is no extra body object.
    ASSERT_EQ(puff.ChildCount(), 1u);
    engine::GameObject& part = puff.Child(0);
    auto* renderer = part.GetComponent<engine::MeshRenderer>();
    // The fading part has its own copy of the material, so other looks keep theirs.
    EXPECT_NE(renderer->MaterialFor(0), looks.GetMaterial("glass"));
    // Jumps to the end of the 1.0 second lifetime without running any frames. There the height is
    // 0.2 + 1 = 1.2, the scale has gone from 1 to 2, and the opacity from 0.4 to 0.
    animator->Seek(1.0f);
    EXPECT_EQ(part.transform().position, glm::vec3(0, 1.2f, 0));
    EXPECT_EQ(part.transform().scale, glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(renderer->MaterialFor(0)->colour.a, 0.0f);
    // The library's own glass must keep its 0.4, or each later look using it would come out faded.
    EXPECT_FLOAT_EQ(looks.GetMaterial("glass")->colour.a, 0.4f);
}

// The game's own look files: every surface with its variants, every building with five levels, the
// link pieces, markers and effects, in both tilesets, without a single problem.
class TilesetLooks : public ::testing::TestWithParam<const char*> {};

// Runs once for each tileset file. The keys are put together here from names and level numbers, so
// renaming a look in the JSON shows up as a missing key. Most checks are EXPECT, so that one run
// lists as many missing looks as possible.
TEST_P(TilesetLooks, HoldEveryLookTheMapViewAsksFor) {
    LookLibrary looks;
    // A single reported problem fails the load, and the first one is printed. The empty check
    // keeps front() from being called on an empty list.
    ASSERT_TRUE(looks.LoadFile(std::filesystem::path(COLONY_CONTENT_DIR) / "looks" / GetParam()))
        << (looks.Errors().empty() ? "" : looks.Errors().front());
    for (const char* surface : {"Land", "Wasteland", "Rock", "Minerals", "Water"}) {
        // At least three plain variants. Keys below "watered/" have another slash and do not count
        // toward them; they are checked separately, with at least two for each surface except
        // Water.
        EXPECT_GE(looks.KeysUnder(std::string("surface/") + surface + "/").size(), 3u) << surface;
        if (std::string(surface) != "Water") {
            EXPECT_GE(looks.KeysUnder(std::string("surface/") + surface + "/watered/").size(), 2u) << surface;
        }
    }
    for (const char* building : {"Starship", "House", "Solar", "Farm", "Factory", "Pump", "Communications",
                                 "Tunnel", "MarsStarship", "KeplerStarship", "TerraformLab"}) {
        for (int level = 0; level < 5; ++level) {
            const std::string key = std::string("building/") + building + "/" + std::to_string(level);
            EXPECT_TRUE(looks.Has(key)) << key;
            EXPECT_TRUE(looks.Anchor(key, "statusIcons").has_value()) << key;
            // Level 0 has nothing below it to compare with.
            if (level > 0 && looks.Has(key)) {
                // Each level adds to the one below it.
                const std::string below =
                    std::string("building/") + building + "/" + std::to_string(level - 1);
                // Strictly more parts, so a level that merely repeats its base fails.
                EXPECT_GT(looks.Find(key)->parts.size(), looks.Find(below)->parts.size()) << key;
            }
        }
    }
    for (const char* key : {"link/Cable", "link/Tunnel", "marker/Allowed", "marker/Prohibited",
                            "marker/Bonus", "marker/DryOut", "marker/Required"})
        EXPECT_TRUE(looks.Has(key)) << key;
    for (const char* key : {"effect/Construction", "effect/Demolition"}) {
        // ASSERT, because the next line reads the lifetime through the pointer from Find.
        ASSERT_TRUE(looks.Has(key)) << key;
        EXPECT_GT(looks.Find(key)->lifetime, 0.0f) << key;
    }
}

// The first four characters, "moon" or "mars", name the test, as a dot is not allowed there. A
// file whose name has another length needs a different cut.
INSTANTIATE_TEST_SUITE_P(Files, TilesetLooks, ::testing::Values("moon.json", "mars.json"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
