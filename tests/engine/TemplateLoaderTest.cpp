/*
 * Checks how JSON templates and scenes become object trees: fields, references, nested templates
 * and overrides, and what happens when a template is refused. Good templates come from the test
 * data folder, while faulty ones are mostly parsed from inline JSON and handed to the loader under
 * a made-up file name. A refusal shows in three places: a null result, one logged error, and no
 * extra root once the frame has ended. The engine, resource root and log are shared state, so the
 * fixture sets them up anew for each test.
 */
#include "Probe.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

using eng::Engine;
using eng::SceneObject;
using eng::Value;

namespace {

class TemplateLoaderTest : public ::testing::Test {
protected:
    // The log counts are zeroed because the tests compare exact error totals, and errors from an
    // earlier test would spoil them.
    void SetUp() override {
        Engine::Get().Reset();
        eng::Resources::SetRoot(COOKIE_TEST_DATA "/core");
        eng::Log::ResetCounts();
    }
    void TearDown() override {
        Engine::Get().Reset();
        // Tests that expect errors silence the log and never turn it back on; doing it here also
        // covers a test that stops early at a failed ASSERT.
        eng::Log::SetQuiet(false);
    }
};

TEST_F(TemplateLoaderTest, InstantiatesWithFieldsAndResolvedReferences) {
    SceneObject* root = Engine::Get().Instantiate("Resources/Prefabs/Linked");
    ASSERT_NE(root, nullptr);
    auto* link = root->GetComponent<ProbeLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_Target.Get(), root->Find("Arm/Hand"));
    // m_Probe refers to a component rather than an object, so the reference has to lead to the
    // ProbeLink on "Arm", not to "Arm" itself.
    EXPECT_EQ(link->m_Probe.Get(), root->Find("Arm")->GetComponent<ProbeLink>());
    EXPECT_TRUE(link->createdWithTarget);
    EXPECT_EQ(link->m_Count, 3);
    EXPECT_EQ(link->m_Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(link->m_Tint.r, 1.0f);
    EXPECT_NEAR(link->m_Tint.a, 128 / 255.0f, 1e-6f);
    auto hand = root->Find("Arm/Hand")->GetTransform().Position();
    EXPECT_NEAR(hand.x, 1, 1e-4f); // (1,2) + rotate 90 of (2,0)
    EXPECT_NEAR(hand.y, 4, 1e-4f);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

TEST_F(TemplateLoaderTest, NestedTemplateKeepsItsOwnReferences) {
    SceneObject* root = Engine::Get().Instantiate("Resources/Prefabs/Outer");
    ASSERT_NE(root, nullptr);
    SceneObject* inner = root->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    // The nested template's path counts from its own root. The target is therefore looked up from
    // inner, not from the outer root.
    EXPECT_EQ(inner->GetComponent<ProbeLink>()->m_Target.Get(), inner->Find("Arm/Hand"));
    EXPECT_FLOAT_EQ(inner->GetTransform().LocalPosition().x, 5);
}

// Override keys are object paths from the template's root, with "." for the root itself. Below
// them, a component type holds field values, while "active" applies to the object. Here m_Count
// goes from the template's 3 to 7, and m_Names, which is not mentioned, stays.
TEST_F(TemplateLoaderTest, OverridesChangeFieldsOfTheNestedTemplateOnly) {
    Value v;
    std::string parseError;
    ASSERT_TRUE(Value::Parse(R"({"template": "Resources/Prefabs/Linked", "name": "Variant",
        "overrides": {".": {"ProbeLink": {"m_Count": 7}}, "Arm/Hand": {"active": false}}})",
                             v, parseError))
        << parseError;
    SceneObject* root = eng::TemplateLoader::InstantiateValue(v, "variant.json", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Variant");
    auto* link = root->GetComponent<ProbeLink>();
    EXPECT_EQ(link->m_Count, 7);
    EXPECT_EQ(link->m_Names, (std::vector<std::string>{"a", "b"})) << "fields not named keep the template's";
    EXPECT_EQ(link->m_Target.Get(), root->Find("Arm/Hand"));
    EXPECT_FALSE(root->Find("Arm/Hand")->ActiveSelf());
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
    // The template itself is untouched by a variant built from it.
    SceneObject* plain = Engine::Get().Instantiate("Resources/Prefabs/Linked");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<ProbeLink>()->m_Count, 3);
    EXPECT_TRUE(plain->Find("Arm/Hand")->ActiveSelf());
}

TEST_F(TemplateLoaderTest, ReferencesExpireWithTheirTarget) {
    SceneObject* root = Engine::Get().Instantiate("Resources/Prefabs/Linked");
    ASSERT_NE(root, nullptr);
    auto* link = root->GetComponent<ProbeLink>();
    // Destroy only queues the object, so the queue is run by hand instead of waiting for a frame.
    // Removing "Arm" takes "Hand" with it, which empties both references, while link stays
    // readable because it sits on the surviving root.
    Engine::Get().Destroy(root->Find("Arm"));
    Engine::Get().ProcessDestroyQueue();
    EXPECT_EQ(link->m_Target.Get(), nullptr);
    EXPECT_EQ(link->m_Probe.Get(), nullptr);
}

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* expectedInLog; // part of the one error line
};

class BadTemplateTest : public TemplateLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, IsRefusedWithOneErrorAndNothingLeftBehind) {
    const BadCase& c = GetParam();
    // Quiet mode hides the expected message but still counts and keeps it, which the checks below
    // depend on.
    eng::Log::SetQuiet(true);
    Value v;
    std::string parseError;
    // The cases are well-formed JSON with faulty content, so the refusal has to come from the
    // loader and not from the parser.
    ASSERT_TRUE(Value::Parse(c.json, v, parseError)) << parseError;
    SceneObject* root = eng::TemplateLoader::InstantiateValue(v, "test.json", nullptr);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), 1);
    EXPECT_NE(eng::Log::LastError().find(c.expectedInLog), std::string::npos) << eng::Log::LastError();
    // The error must also say where the fault is: the name passed to the loader, then a path into
    // the document that starts at "$".
    EXPECT_NE(eng::Log::LastError().find("test.json: $."), std::string::npos) << eng::Log::LastError();
    Engine::Get().Frame(1.0f / 60.0f); // the failed tree goes at the end of the frame
    EXPECT_EQ(Engine::Get().RootCount(), 0u);
}

// Each case carries a single fault, since the test demands exactly one error. In
// ReferenceToMissingComponent, for example, child "A" does exist but has no ProbeLink, so finding
// the object is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"components": [{"type": "NoSuchType"}]})", "NoSuchType"},
        BadCase{"UnknownField", R"({"components": [{"type": "ProbeLink", "m_Nope": 1}]})", "m_Nope"},
        BadCase{"WrongFieldKind", R"({"components": [{"type": "ProbeLink", "m_Count": "three"}]})",
                "m_Count"},
        BadCase{"BadReference", R"({"components": [{"type": "ProbeLink", "m_Target": "No/Such"}]})",
                "No/Such"},
        BadCase{"ReferenceToMissingComponent",
                R"({"children": [{"name": "A"}], "components": [{"type": "ProbeLink", "m_Probe": "A"}]})",
                "A"},
        BadCase{"UnknownObjectKey", R"({"name": "x", "colour": 1})", "colour"},
        BadCase{"BadColour", R"({"components": [{"type": "ProbeLink", "m_Tint": "#12"}]})", "m_Tint"},
        BadCase{"ChildNotAnObject", R"({"children": [3]})", "children"},
        BadCase{"MissingNestedTemplate", R"({"children": [{"template": "Resources/Prefabs/Nope"}]})", "Nope"},
        BadCase{"OverrideOfNothing",
                R"({"template": "Resources/Prefabs/Linked", "overrides": {"Arm/Foot": {"active": false}}})",
                "Arm/Foot"},
        BadCase{"OverrideOfAbsentComponent",
                R"({"template": "Resources/Prefabs/Linked", "overrides": {"Arm/Hand": {"ProbeLink": {}}}})",
                "has no ProbeLink"},
        BadCase{"OverrideWithoutTemplate", R"({"overrides": {".": {"active": false}}})", "need a template"}),
    [](const auto& info) { return std::string(info.param.name); });

// A behaviour loads a broken template mid-frame, just after destroying an object: that object
// lives to the end of the frame, and every behaviour still runs its frame.
TEST_F(TemplateLoaderTest, AFailedTemplateMidFrameDestroysOnlyItsOwnTreeAtTheFrameEnd) {
    eng::Log::SetQuiet(true);
    Engine& e = Engine::Get();
    Probe* early = e.CreateObject("Early")->AddComponent<Probe>();
    Probe* breaker = e.CreateObject("Breaker")->AddComponent<Probe>();
    Probe* late = e.CreateObject("Late")->AddComponent<Probe>();
    early->tag = "early";
    breaker->tag = "breaker";
    late->tag = "late";
    // One frame runs first, and the journal is cleared after it, so the expected list holds just
    // the events of the second frame.
    e.Frame(1.0f / 60.0f);
    // A handle is kept because it turns null when the object dies; the raw early pointer must not
    // be used after the second frame.
    auto earlyObject = early->Object().GetHandle();
    bool aliveAfterFailure = false;
    // The callback captures locals by reference, which holds because it runs inside the Frame call
    // below. A failed ASSERT in it leaves the callback only, not the test.
    breaker->onFrame = [&](Probe&) {
        e.Destroy(&early->Object());
        Value v;
        std::string error;
        ASSERT_TRUE(Value::Parse(R"({"components": [{"type": "NoSuchType"}]})", v, error));
        EXPECT_EQ(eng::TemplateLoader::InstantiateValue(v, "test.json", nullptr), nullptr);
        aliveAfterFailure = earlyObject.Get() != nullptr;
    };
    Probe::Journal().clear();
    e.Frame(1.0f / 60.0f);
    EXPECT_TRUE(aliveAfterFailure);
    // "early" ran its frame step before "breaker" destroyed it, so that entry is there, but it
    // gets no "after" step. Its disable and destroy come last, once the others have finished.
    const std::vector<std::string> expected = {"early:frame",   "breaker:frame", "late:frame",
                                               "breaker:after", "late:after",    "early:disable",
                                               "early:destroy"};
    EXPECT_EQ(Probe::Journal(), expected);
    EXPECT_EQ(earlyObject.Get(), nullptr);
    // Three roots minus "Early" leaves two, so the refused template added none.
    EXPECT_EQ(e.RootCount(), 2u);
}

TEST_F(TemplateLoaderTest, BrokenFilesAreRefusedNotCrashed) {
    eng::Log::SetQuiet(true);
    for (const char* path :
         {"Resources/Prefabs/Broken", "Resources/Prefabs/Missing", "Resources/Prefabs/SelfNested"}) {
        // Counts restart for each path, so every file has to produce exactly one error of its own.
        eng::Log::ResetCounts();
        EXPECT_EQ(Engine::Get().Instantiate(path), nullptr) << path;
        EXPECT_EQ(eng::Log::ErrorCount(), 1) << path;
        Engine::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(Engine::Get().RootCount(), 0u) << path;
    }
}

TEST_F(TemplateLoaderTest, SceneLoadsEveryRootObject) {
    // ASSERT stops the test if loading fails, as FindObject would then return null and be
    // dereferenced below.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Two"));
    EXPECT_EQ(Engine::Get().RootCount(), 2u);
    EXPECT_NE(Engine::Get().FindObject("Second")->GetComponent<ProbeLink>(), nullptr);
    EXPECT_EQ(Engine::Get().SceneName(), "Two");
}

TEST_F(TemplateLoaderTest, SceneObjectsAllExistBeforeTheFirstCreationHook) {
    // The lookup below is dereferenced unchecked, so a failed load has to end the test here.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Order"));
    EXPECT_TRUE(Engine::Get().FindObject("Early")->GetComponent<SceneSeer>()->found);
}

} // namespace
