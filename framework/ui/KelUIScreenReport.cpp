/*
 * Builds the "screen" report section by walking the active objects under the enabled root
 * canvases. Build starts a group per canvas through Collect, which hands over to WalkScreen; that
 * calls Collect again on meeting a nested screen, so the two recurse into each other. All of them
 * append to one Groups list, which Build finally turns into a single object.
 */
#include "framework/ui/KelUIScreenReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Report.h"
#include "engine/render/LineBreaks.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/KelUI.h"

#include <algorithm>
#include <cmath>

namespace {

// A screen's root: an object whose UI node has a node path.
const KelUI* ScreenNodeOf(const eng::SceneObject& o) {
    // A node with an empty name opens no group, so its objects stay in the group of the screen
    // around them.
    const KelUI* node = o.GetComponent<KelUI>();
    return node && !node->IsDestroying() && !node->GetName().empty() ? node : nullptr;
}

eng::Value::Array& GroupNamed(KelUIScreenReport::Groups& groups, const std::string& name) {
    // Two screens of one path (rare) share a group, in the order they are met.
    for (auto& [n, list] : groups)
        if (n == name) return list;
    // The returned reference lasts only until another group is added, since growing the vector may
    // move its elements.
    return groups.emplace_back(name, eng::Value::Array{}).second;
}

int Byte(float v) {
    // Clamping comes first, so 1.2 gives 255; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Where a text drawn in the latest frame is on the screen, in what colour and at what size (canvas
// units: pixels at the layout's own size), for tools that read the screenshot of that frame.
void AddDrawn(eng::Value& entry, const eng::Text& text) {
    const eng::Text::Drawn& d = text.LastDrawn();
    eng::Value rect = eng::Value::MakeObject();
    rect.Set("x", eng::Value(std::round(d.block.x)));
    rect.Set("y", eng::Value(std::round(d.block.y)));
    rect.Set("w", eng::Value(std::round(d.block.width)));
    rect.Set("h", eng::Value(std::round(d.block.height)));
    entry.Set("drawn", std::move(rect));
    eng::Value::Array rgba{eng::Value(Byte(d.color.r)), eng::Value(Byte(d.color.g)),
                           eng::Value(Byte(d.color.b)), eng::Value(Byte(d.color.a))};
    entry.Set("color", eng::Value(std::move(rgba)));
    entry.Set("size", eng::Value(text.fontSize));
}

void WalkScreen(eng::SceneObject& o, eng::SceneObject& screenRoot, const std::string& group,
                KelUIScreenReport::Groups& out) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        eng::SceneObject* child = o.Child(i);
        // Skipping an inactive child drops its whole subtree, even descendants that are themselves
        // switched on.
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        if (const KelUI* node = ScreenNodeOf(*child)) {
            // The nested screen's subtree is walked there under its own name; descending here as
            // well would list its objects twice.
            KelUIScreenReport::Collect(*child, node->GetName(), out);
            continue;
        }
        eng::Value entry = eng::Value::MakeObject();
        entry.Set("path", eng::Value(child->PathFrom(&screenRoot)));
        if (const eng::Text* text = child->GetComponent<eng::Text>(); text && text->Enabled()) {
            entry.Set("text", eng::Value(eng::LineBreaks::WithoutMarks(text->text))); // as shown
            // An older pass number means the recorded place is stale. The zero test is needed
            // because equality alone would also hold with both numbers at 0.
            if (text->LastDrawn().pass == eng::Text::DrawPass() && eng::Text::DrawPass() != 0)
                AddDrawn(entry, *text);
        }
        // The group is looked up for each entry, as a nested screen may have added groups
        // meanwhile. Pushing before descending puts parents ahead of their children.
        GroupNamed(out, group).push_back(std::move(entry));
        WalkScreen(*child, screenRoot, group, out);
    }
}

} // namespace

void KelUIScreenReport::Register() {
    eng::Report::AddSection("screen", [] { return Build(); });
}

void KelUIScreenReport::Collect(eng::SceneObject& root, const std::string& group, Groups& out) {
    // Called for its side effect: a screen with no active children still appears, with an empty
    // list.
    GroupNamed(out, group);
    WalkScreen(root, root, group, out);
}

eng::Value KelUIScreenReport::Build() {
    Groups groups;
    eng::Engine& engine = eng::Engine::Get();
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        eng::SceneObject* root = engine.Root(i);
        if (!root || !root->ActiveSelf() || root->IsDestroying()) continue;
        // Canvases that aren't roots are passed over, since the walk from the root canvas covers
        // their objects.
        for (eng::Canvas* canvas : root->GetComponentsInChildren<eng::Canvas>(false))
            if (canvas->IsRoot() && canvas->Enabled()) {
                eng::SceneObject& o = canvas->Object();
                const KelUI* node = ScreenNodeOf(o);
                Collect(o, node ? node->GetName() : o.Name(), groups);
            }
    }
    eng::Value out = eng::Value::MakeObject();
    for (auto& [name, list] : groups)
        out.Set(name, eng::Value(std::move(list)));
    return out;
}
