/*
 * Checks how a KelUI node takes requests for screens, works through them and removes the results.
 * AddUI only queues; the node then handles one request at a time over several updates, trying the
 * language variant first and the plain template after it. Many tests therefore count updates with
 * FramesUntilChildren, and those exact numbers pin the order of the steps. The rest covers removal
 * through the tree, the scan for ready-made objects, the static entry points, sound records, name
 * helpers and the reading of prefab fields.
 */
#include "KelUITestSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AssetCatalog.h"
#include "framework/ui/KelUIHelper.h"

namespace {

// Stands for a UI event behaviour: the hierarchy scan makes nodes of objects that carry one.
struct KelUIEventProbe : eng::Behaviour {};
ENG_REGISTER_COMPONENT_AS(KelUIEventProbe, "KelUIEventProbe", KelUIEventProbe);

// Plain exists only without a language variant, so in English its variant attempt fails first;
// Finish has both a plain template and an "_eng" one. The update counts below depend on that
// difference.
const std::string kPlain = "Resources/Prefabs/Kel/Plain";
const std::string kFinish = "Resources/Prefabs/Kel/Finish";

using KelUITest = KelUIFixture;

// The name is what follows the last slash: a path without a slash comes back whole, and one ending
// in a slash gives an empty name.
TEST(KelUINameTest, GetNameOnlyTakesTheLastSegment) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"Resources/Prefabs/Title/Title", "Title"}, {"Title", "Title"}, {"Resources/Prefabs/", ""}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(KelUI::GetNameOnly(c.path), c.name) << c.path;
}

TEST_F(KelUITest, PlainTemplateIsLinkedAfterTheLanguageVariantFails) {
    KelUI* top = MakeTop();
    // The total is taken before the request, so that only errors logged while loading count.
    const int errorsBefore = eng::Log::ErrorCount();
    top->AddUI(kPlain);
    // While a request waits in the queue it is found by its short name as well as by its full
    // path.
    EXPECT_TRUE(top->Exists("Plain"));
    EXPECT_TRUE(top->Exists(kPlain));
    // Check, variant load, variant missing, plain load, plain loaded, linked.
    EXPECT_EQ(FramesUntilChildren(top, 1), 6);
    KelUI* child = top->GetChildren()[0];
    EXPECT_EQ(child->GetName(), kPlain);
    EXPECT_EQ(child->Object().Name(), "Plain");
    EXPECT_EQ(child->GetParent(), top);
    EXPECT_EQ(top->QueuedRequestCount(), 0u);
    // Live children match by full node path only.
    EXPECT_FALSE(top->Exists("Plain"));
    EXPECT_TRUE(top->Exists(kPlain));
    // A screen without a variant is the usual case, not an error.
    EXPECT_EQ(eng::Log::ErrorCount(), errorsBefore);
}

TEST_F(KelUITest, ACatalogueTemplateBecomesAScreenOnceItsLoadCompletes) {
    // A key of the keyed catalogue loads over later frames; the node waits for it.
    SetLanguage("ja"); // no variant to try first
    eng::AssetCatalog::SetFolder("");
    KelUI* top = MakeTop();
    top->AddUI("Screens/Cat");
    // The load has no fixed length, so the test asks only that the child arrives, not on which
    // update.
    EXPECT_GT(FramesUntilChildren(top, 1), 0) << "the catalogue template was dropped";
    ASSERT_EQ(top->GetChildren().size(), 1u);
    EXPECT_EQ(top->GetChildren()[0]->GetName(), "Screens/Cat");
    EXPECT_NE(top->GetChildren()[0]->Object().Find("Body"), nullptr);
}

TEST_F(KelUITest, LanguageVariantIsLinkedOnTheFourthUpdateUnderItsOwnPath) {
    KelUI* top = MakeTop();
    top->AddUI(kFinish);
    // Two updates fewer than for Plain, because the first load succeeds: check, load, loaded,
    // linked.
    EXPECT_EQ(FramesUntilChildren(top, 1), 4);
    KelUI* child = top->GetChildren()[0];
    EXPECT_EQ(child->GetName(), kFinish + "_eng");
    EXPECT_EQ(child->Object().Name(), "Finish_eng");
    EXPECT_NE(child->Object().FindChild("English"), nullptr);
    EXPECT_FALSE(top->Exists(kFinish));
    // The plain path no longer names this node, so the call removes nothing. Whoever removes a
    // screen by name has to give the path it was linked under, suffix included.
    top->RemoveUI(kFinish);
    EXPECT_EQ(top->GetChildren().size(), 1u);
    top->RemoveUI(kFinish + "_eng");
    EXPECT_TRUE(top->GetChildren().empty());
}

TEST_F(KelUITest, LanguageWithoutCodeLoadsThePlainTemplate) {
    SetLanguage("ja");
    KelUI* top = MakeTop();
    top->AddUI(kFinish);
    // With no code for the language there is no variant attempt to lose time on, so the plain
    // template also takes four updates, although an English variant exists.
    EXPECT_EQ(FramesUntilChildren(top, 1), 4);
    EXPECT_EQ(top->GetChildren()[0]->GetName(), kFinish);
    EXPECT_NE(top->GetChildren()[0]->Object().FindChild("Plain"), nullptr);
}

TEST_F(KelUITest, MissingTemplateIsDroppedAfterTwoAttempts) {
    KelUI* top = MakeTop();
    std::vector<std::string> failed;
    // The handler belongs to the class and not to `top`, and it writes to a local by reference, so
    // it has to be cleared before the test returns.
    KelUI::SetAddFailedHandler([&](const std::string& name) { failed.push_back(name); });
    top->AddUI("Resources/Prefabs/Kel/Nothing");
    top->AddUI(kFinish);
    EXPECT_TRUE(top->Exists("Nothing"));
    // The same six updates as for a plain template, except that the second load fails too and the
    // request is dropped instead of linked. Finish waits behind it all that time.
    Run(6);
    EXPECT_FALSE(top->Exists("Nothing"));
    EXPECT_TRUE(top->GetChildren().empty());
    // Said once, with the name, after the request is gone (so the handler may change the screens).
    EXPECT_EQ(failed, std::vector<std::string>{"Resources/Prefabs/Kel/Nothing"});
    KelUI::SetAddFailedHandler(nullptr);
    // The next request goes on once the first is dropped.
    EXPECT_EQ(FramesUntilChildren(top, 1), 4);
    EXPECT_EQ(top->GetChildren()[0]->GetName(), kFinish + "_eng");
}

TEST_F(KelUITest, OneRequestPerNodeAtATime) {
    KelUI* top = MakeTop();
    top->AddUI(kFinish);
    top->AddUI(kFinish);
    EXPECT_EQ(FramesUntilChildren(top, 1), 4);
    // The second request has not been started: it is still queued when the first is linked.
    EXPECT_EQ(top->QueuedRequestCount(), 1u);
    // The template stays loaded, so the second one is as quick.
    EXPECT_EQ(FramesUntilChildren(top, 2), 4);
}

TEST_F(KelUITest, RemoveUIRemovesEveryMatchAndLeavesQueuedRequests) {
    KelUI* top = MakeTop();
    top->AddUI(kFinish);
    top->AddUI(kFinish);
    top->AddUI("Resources/Prefabs/Kel/Plain");
    // Two requests of four updates each, one after the other; the third is still waiting.
    ASSERT_EQ(FramesUntilChildren(top, 2), 8);
    // A copy, because RemoveUI empties the node's own list and both objects are looked at
    // afterwards.
    std::vector<KelUI*> two = top->GetChildren();
    top->RemoveUI(kFinish + "_eng");
    EXPECT_TRUE(top->GetChildren().empty());
    // The entries leave the list at once, but the objects are only marked here and go on a later
    // update, so the pointers can still be read.
    EXPECT_TRUE(two[0]->Object().IsDestroying());
    EXPECT_TRUE(two[1]->Object().IsDestroying());
    top->RemoveUI(kPlain); // still queued: nothing to remove, linked all the same
    EXPECT_EQ(FramesUntilChildren(top, 1), 6);
    EXPECT_EQ(top->GetChildren()[0]->GetName(), kPlain);
}

TEST_F(KelUITest, RemoveAllGoesDepthFirstAndChangeUIPrefixesResources) {
    KelUI* top = MakeTop();
    top->AddUI(kFinish);
    ASSERT_EQ(FramesUntilChildren(top, 1), 4);
    KelUI* child = top->GetChildren()[0];
    child->AddUI(kFinish);
    ASSERT_EQ(FramesUntilChildren(child, 1), 4);
    KelUI* grandChild = child->GetChildren()[0];

    // ChangeUI puts "Resources/" in front of the name, so this asks for kPlain. AddUI with a
    // string does not, as StringAddUIUsesTheNameUnchanged shows.
    top->ChangeUI("Prefabs/Kel/Plain");
    // The old screens leave within the call itself, well before the new one is loaded, so for the
    // next few updates the node has no child at all.
    EXPECT_TRUE(top->GetChildren().empty());
    EXPECT_TRUE(child->GetChildren().empty());
    EXPECT_TRUE(grandChild->Object().IsDestroying());
    EXPECT_TRUE(top->Exists(kPlain));
    EXPECT_EQ(FramesUntilChildren(top, 1), 6);
    EXPECT_EQ(top->GetChildren()[0]->GetName(), kPlain);
}

// The game's own shape: a banner sits beside the play screen in the tree but under its object,
// and the banner's own screen sits elsewhere. Changing the screen removes all three.
TEST_F(KelUITest, RemoveAllReachesTheScreensOfAChildWhoseObjectGoesWithAnother) {
    KelUI* top = MakeTop();
    top->AddUI(kPlain);
    ASSERT_EQ(FramesUntilChildren(top, 1), 6);
    KelUI* play = top->GetChildren()[0];
    // The node becomes a child of top while its object goes under the play screen's object. Node
    // tree and object tree differ here, so destroying objects downwards is not enough to reach the
    // banner's own screens.
    top->AddUI(kFinish, &play->Object());
    ASSERT_GT(FramesUntilChildren(top, 2), 0);
    KelUI* banner = top->GetChildren()[1];
    ASSERT_EQ(banner->Object().Parent(), &play->Object());
    banner->AddUI(kFinish); // its screen, under no object of the other two
    ASSERT_GT(FramesUntilChildren(banner, 1), 0);
    // Kept as a handle so that it can still be asked after the object is gone.
    eng::Handle<eng::SceneObject> screen = banner->GetChildren()[0]->Object().GetHandle();

    top->ChangeUI(kPlain);
    // Marked already inside the call, before any update; one update later the object no longer
    // exists.
    EXPECT_TRUE(screen->IsDestroying());
    Run(1);
    EXPECT_FALSE(screen.Get()) << "the banner's screen outlived the change";
    EXPECT_TRUE(top->GetChildren().empty());
}

TEST_F(KelUITest, StringAddUIUsesTheNameUnchanged) {
    KelUI* top = MakeTop();
    top->AddUI("Prefabs/Kel/Plain"); // not a "Resources/" path: nothing to load
    Run(8);
    EXPECT_TRUE(top->GetChildren().empty());
    EXPECT_FALSE(top->Exists("Plain"));
}

TEST_F(KelUITest, PlacementKeepsOrResetsTheTemplateTransform) {
    KelUI* top = MakeTop();
    eng::SceneObject* holder = eng::Engine::Get().CreateObject("Holder");
    holder->GetTransform().SetLocalPosition({100, 0, 0});
    // Both rounds add to the same node, so the second waits for two children and the newest is the
    // last one. The template's root sits at (3, 4) with scale 2: without `keep` it is reset to 0
    // and scale 1. Local values are compared, so the holder's offset of 100 plays no part.
    for (bool keep : {false, true}) {
        top->AddUI(kPlain, holder, keep);
        ASSERT_GT(FramesUntilChildren(top, keep ? 2 : 1), 0);
        eng::SceneObject* o = &top->GetChildren().back()->Object();
        EXPECT_EQ(o->Parent(), holder);
        eng::Vec3 p = o->GetTransform().LocalPosition();
        eng::Vec3 s = o->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(p.x, keep ? 3 : 0);
        EXPECT_FLOAT_EQ(p.y, keep ? 4 : 0);
        EXPECT_FLOAT_EQ(s.x, keep ? 2 : 1);
    }
}

TEST_F(KelUITest, ParamIsHandedToTheNewNode) {
    KelUI* top = MakeTop();
    auto param = std::make_shared<KelUI::Param>();
    EXPECT_TRUE(param->AddParamI("Mission", 12));
    EXPECT_TRUE(param->AddParamS("Mode", "endless"));
    // A key already present is refused and keeps its first value.
    EXPECT_FALSE(param->AddParamI("Mission", 99));
    EXPECT_FALSE(param->AddParamS("Mode", "mission"));
    top->AddUIParam(kPlain, param);
    ASSERT_GT(FramesUntilChildren(top, 1), 0);
    const auto& got = top->GetChildren()[0]->GetParam();
    // The node holds the very object that was passed in, not a copy, so sender and screen share
    // it.
    ASSERT_EQ(got, param);
    EXPECT_EQ(got->GetParamI("Mission"), 12);
    EXPECT_EQ(got->GetParamS("Mode"), "endless");
    // A missing key reads as 0 or as an empty string, so a reader cannot tell it from a stored
    // value of the same kind.
    EXPECT_EQ(got->GetParamI("None"), 0);
    EXPECT_EQ(got->GetParamS("None"), "");
}

TEST_F(KelUITest, HierarchyScanMakesReadyMadeNodesOnTheThirdUpdate) {
    KelUI* top = MakeTop();
    eng::SceneObject* panel = eng::Engine::Get().CreateObject("Panel");
    eng::SceneObject* button = eng::Engine::Get().CreateObject("Button", panel);
    // Only the object that carries the event becomes a node; its parent and its sibling do not.
    button->AddComponent<KelUIEventProbe>();
    eng::Engine::Get().CreateObject("Plain", panel);
    top->EnumUIForHierarchy();
    EXPECT_TRUE(top->Exists("Button"));
    // The object already exists, so the load steps fall away and three updates are enough.
    EXPECT_EQ(FramesUntilChildren(top, 1), 3);
    KelUI* node = top->GetChildren()[0];
    EXPECT_EQ(&node->Object(), button);
    EXPECT_EQ(node->GetName(), "Button");
    EXPECT_EQ(button->Parent(), panel); // attached: left in place
    // A second scan does not make a second node of it.
    top->EnumUIForHierarchy();
    // The object already has its node, so the scan skips it and does not even queue a request.
    EXPECT_EQ(top->QueuedRequestCount(), 0u);
}

// An object the scan queued and that goes before it is linked leaves nothing behind: no node, no
// template loaded under its name, no failure reported.
TEST_F(KelUITest, AScannedObjectDestroyedBeforeItIsLinkedIsDroppedQuietly) {
    KelUI* top = MakeTop();
    std::vector<std::string> failed;
    KelUI::SetAddFailedHandler([&](const std::string& name) { failed.push_back(name); });
    eng::SceneObject* banner = eng::Engine::Get().CreateObject("Banner");
    banner->AddComponent<KelUIEventProbe>();
    top->EnumUIForHierarchy();
    // Nothing has been updated since the scan, so the request is still queued and now points to an
    // object that is going away.
    eng::Engine::Get().Destroy(banner);
    eng::Log::ResetCounts();
    // Eight updates are more than the six a missing template takes to be reported, so a mistaken
    // load by the name "Banner" would have shown itself.
    Run(8);
    KelUI::SetAddFailedHandler(nullptr);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
    EXPECT_TRUE(top->GetChildren().empty());
    EXPECT_EQ(top->QueuedRequestCount(), 0u);
    EXPECT_FALSE(top->Exists("Banner"));
}

TEST_F(KelUITest, RemoveUIDropsTheEntryOfANodeAlreadyBeingDestroyed) {
    KelUI* top = MakeTop();
    eng::SceneObject* banner = eng::Engine::Get().CreateObject("Banner");
    banner->AddComponent<KelUIEventProbe>();
    top->EnumUIForHierarchy();
    ASSERT_EQ(FramesUntilChildren(top, 1), 3);
    eng::Engine::Get().Destroy(banner); // as a UI event's own destruction hook sees it
    // No update has run since the destruction, so the node is still listed. The entry must go even
    // though its object is already on its way out.
    top->RemoveUI("Banner");
    EXPECT_FALSE(top->Exists("Banner"));
}

TEST_F(KelUITest, StaticEntryPointsActOnTheNearestNode) {
    KelUI* top = MakeTop();
    // The top node has no parent: nothing is added.
    KelUI::AddKelUIParent(&top->Object(), kPlain);
    Run(8);
    EXPECT_TRUE(top->GetChildren().empty());

    top->AddUI(kFinish);
    ASSERT_GT(FramesUntilChildren(top, 1), 0);
    KelUI* screen = top->GetChildren()[0];
    eng::SceneObject* inner = screen->Object().FindChild("English");
    ASSERT_NE(inner, nullptr);
    // The search starts at the given object and goes up to the nearest node, so any object inside
    // a screen leads to that screen.
    EXPECT_EQ(KelUI::GetKelUI(inner), screen);
    EXPECT_EQ(KelUIHelper::GetKelUI(inner), screen);

    // A sibling in the tree, placed under the object in hand.
    KelUI::AddKelUIParent(inner, kPlain);
    ASSERT_GT(FramesUntilChildren(top, 2), 0);
    KelUI* sibling = top->GetChildren()[1];
    EXPECT_EQ(sibling->Object().Parent(), inner);
    EXPECT_FLOAT_EQ(sibling->Object().GetTransform().LocalPosition().x, 0);

    // Here the node to remove is found from its object; RemoveKelUIParent below finds it by name
    // among the parent's children.
    KelUIHelper::RemoveKelUI(&sibling->Object());
    EXPECT_EQ(top->GetChildren().size(), 1u);
    KelUI::RemoveKelUIParent(inner, kFinish + "_eng");
    EXPECT_TRUE(top->GetChildren().empty());
    KelUI::ChangeKelUIParent(nullptr, kPlain); // no node: nothing
}

TEST_F(KelUITest, SoundRecordsKeepTheFirstRegistration) {
    KelUI* top = MakeTop();
    top->AddSound("SE", "ok", 1, 0.5f);
    // The name alone is the key, so this second "ok" is refused although its group and channel
    // differ.
    top->AddSound("SE2", "ok", 2, 1.0f);
    ASSERT_NE(KelUI::GetSoundData("ok"), nullptr);
    EXPECT_EQ(KelUI::GetSoundData("ok")->m_Group, "SE");
    EXPECT_EQ(KelUI::GetSoundData("ok")->m_Chanel, 1u);
    EXPECT_EQ(KelUI::GetSoundData("none"), nullptr);

    EXPECT_EQ(KelUI::GetOkSoundData(), nullptr);
    top->SetSoundOk("", "ok", 1, 1);
    EXPECT_EQ(KelUI::GetOkSoundData(), nullptr);
    top->SetSoundOk("SE", "ok", 3, 1);
    ASSERT_NE(KelUI::GetOkSoundData(), nullptr);
    // The OK sound keeps the values of its own call: channel 3, although the record named "ok" was
    // registered with channel 1.
    EXPECT_EQ(KelUI::GetOkSoundData()->m_Chanel, 3u);
    EXPECT_EQ(KelUI::GetCancelSoundData(), nullptr);
}

TEST_F(KelUITest, HelperFindsByNameAndPath) {
    eng::Engine& e = eng::Engine::Get();
    eng::SceneObject* root = e.CreateObject("Root");
    eng::SceneObject* a = e.CreateObject("A", root);
    eng::SceneObject* b = e.CreateObject("B", a);
    eng::SceneObject* c = e.CreateObject("C", b);
    EXPECT_EQ(KelUIHelper::FindObject(root, "A/B"), b);
    EXPECT_EQ(KelUIHelper::FindObject(root, "B/C"), c); // below a child
    // The search covers what lies below the start object, never the start object itself.
    EXPECT_EQ(KelUIHelper::FindObject(root, "Root"), nullptr);
    EXPECT_EQ(KelUIHelper::FindObject(root, ""), nullptr);
    EXPECT_EQ(KelUIHelper::FindObject("C"), c);

    std::vector<std::string> names;
    // The last segment does not have to exist. Everything before it is looked up, here A, and the
    // names of the children found there are handed over, so "A/Missing" lists B. The result is
    // false only when that leading part is not found, as with X below.
    EXPECT_TRUE(
        KelUIHelper::EnumObject(root, "A/Missing", [&](const std::string& n) { names.push_back(n); }));
    EXPECT_EQ(names, std::vector<std::string>{"B"});
    EXPECT_FALSE(KelUIHelper::EnumObject(root, "X/Y", [&](const std::string&) {}));
}

TEST_F(KelUITest, ChangeSceneNoneDoesNothing) {
    KelUI::ChangeScene("None");
    // The update gives a scene change that was merely queued the chance to show itself.
    Run(1);
    EXPECT_EQ(eng::Engine::Get().SceneName(), "");
}

TEST(KelPrefabDataTest, ReadsFromAPathOrAnObject) {
    eng::FieldContext ctx;
    KelPrefabData d;
    eng::Value v;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(R"("Resources/Prefabs/Title/Title")", v, error));
    // A bare string is taken as the name, and its "Resources/" start sets the folder flag. The
    // same `d` is read into again below, so each reading has to replace the name left by the one
    // before.
    ASSERT_TRUE(ReadField(v, d, ctx));
    EXPECT_EQ(d.m_Name, "Resources/Prefabs/Title/Title");
    EXPECT_TRUE(d.m_IsResourcesFolder);
    ASSERT_TRUE(eng::Value::Parse(R"({"m_Name": "Resources/A", "m_GUID": "x"})", v, error));
    ASSERT_TRUE(ReadField(v, d, ctx));
    EXPECT_EQ(d.m_Name, "Resources/A");
    EXPECT_TRUE(d.HasData());
    ASSERT_TRUE(eng::Value::Parse(R"({"m_Nam": "x"})", v, error));
    // An unknown key fails the read instead of being ignored, so a misspelt field in a template is
    // noticed.
    EXPECT_FALSE(ReadField(v, d, ctx));
}

} // namespace
