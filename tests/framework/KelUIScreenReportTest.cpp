/*
 * Builds a small object tree and checks how the screen report sorts it: active objects under a
 * canvas are grouped by the nearest screen above them, with paths relative to that screen's root.
 * Objects under no screen fall to the canvas's own group.
 */
#include "KelUITestSupport.h"

#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/KelUIScreenReport.h"

namespace {

using KelUIScreenReportTest = KelUIFixture;

eng::SceneObject* Make(const std::string& name, eng::SceneObject* parent, const char* text = nullptr) {
    eng::SceneObject* o = eng::Engine::Get().CreateObject(name, parent);
    if (text) o->AddComponent<eng::Text>()->SetText(text);
    return o;
}

// The object gets only the last path segment as its name while the node keeps the full path; the
// report uses the full path as the group's key.
eng::SceneObject* MakeScreen(const std::string& path, eng::SceneObject* parent) {
    eng::SceneObject* o = Make(KelUI::GetNameOnly(path), parent);
    o->AddComponent<KelUI>()->SetName(path);
    return o;
}

// The entries of one group as "path=text" (text only when there is a label).
std::vector<std::string> Lines(const eng::Value& report, const std::string& group) {
    std::vector<std::string> out;
    for (const eng::Value& e : report[group].Items())
        out.push_back(e["path"].AsString() + (e.Has("text") ? "=" + e["text"].AsString() : ""));
    return out;
}

TEST_F(KelUIScreenReportTest, GroupsActiveObjectsByScreenWithTheirLabels) {
    eng::SceneObject* canvas = Make("MainCanvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    Make("Loose", canvas);
    eng::SceneObject* list = MakeScreen("Resources/Prefabs/Title/Mission", canvas);
    // Arguments are made first, so this nests from the inside out: Scroll View holds Viewport,
    // which holds Content.
    eng::SceneObject* content = Make("Content", Make("Viewport", Make("Scroll View", list)));
    eng::SceneObject* button = Make("Button1_on", content);
    Make("check_clear", button);
    Make("Label", button, "1");
    Make("Button2_off", content)->SetActive(false);
    Make("Hidden child", Make("Hidden", list), "never shown");
    // Only the parent is switched off; its child stays active itself and must still be left out.
    list->Find("Hidden")->SetActive(false);
    // A banner placed inside another screen's objects is a screen of its own.
    eng::SceneObject* banner = MakeScreen("Resources/Prefabs/Mission/Finish_win", button);
    Make("ButtonToResult", banner);
    Make("Outside", nullptr); // not under a canvas: not on screen

    eng::Value report = KelUIScreenReport::Build();
    EXPECT_EQ(Lines(report, "MainCanvas"), (std::vector<std::string>{"Loose"}));
    EXPECT_EQ(Lines(report, "Resources/Prefabs/Title/Mission"),
              (std::vector<std::string>{"Scroll View", "Scroll View/Viewport", "Scroll View/Viewport/Content",
                                        "Scroll View/Viewport/Content/Button1_on",
                                        "Scroll View/Viewport/Content/Button1_on/check_clear",
                                        "Scroll View/Viewport/Content/Button1_on/Label=1"}));
    EXPECT_EQ(Lines(report, "Resources/Prefabs/Mission/Finish_win"),
              (std::vector<std::string>{"ButtonToResult"}));
    // Three groups and no more: neither the hidden branch nor the object outside the canvas opens
    // one of its own.
    EXPECT_EQ(report.Members().size(), 3u);
}

} // namespace
