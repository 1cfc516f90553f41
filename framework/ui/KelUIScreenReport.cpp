#include "framework/ui/KelUIScreenReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Report.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/KelUI.h"

namespace {

// A screen's root: an object whose UI node has a node path.
const KelUI* ScreenNodeOf(const eng::SceneObject& o) {
    const KelUI* node = o.GetComponent<KelUI>();
    return node && !node->IsDestroying() && !node->GetName().empty() ? node : nullptr;
}

eng::Value::Array& GroupNamed(KelUIScreenReport::Groups& groups, const std::string& name) {
    // Two screens of one path (rare) share a group, in the order they are met.
    for (auto& [n, list] : groups)
        if (n == name) return list;
    return groups.emplace_back(name, eng::Value::Array{}).second;
}

void WalkScreen(eng::SceneObject& o, eng::SceneObject& screenRoot, const std::string& group,
                KelUIScreenReport::Groups& out) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        eng::SceneObject* child = o.Child(i);
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        if (const KelUI* node = ScreenNodeOf(*child)) {
            KelUIScreenReport::Collect(*child, node->GetName(), out);
            continue;
        }
        eng::Value entry = eng::Value::MakeObject();
        entry.Set("path", eng::Value(child->PathFrom(&screenRoot)));
        if (const eng::Text* text = child->GetComponent<eng::Text>(); text && text->Enabled())
            entry.Set("text", eng::Value(text->text));
        GroupNamed(out, group).push_back(std::move(entry));
        WalkScreen(*child, screenRoot, group, out);
    }
}

} // namespace

void KelUIScreenReport::Register() {
    eng::Report::AddSection("screen", [] { return Build(); });
}

void KelUIScreenReport::Collect(eng::SceneObject& root, const std::string& group, Groups& out) {
    GroupNamed(out, group);
    WalkScreen(root, root, group, out);
}

eng::Value KelUIScreenReport::Build() {
    Groups groups;
    eng::Engine& engine = eng::Engine::Get();
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        eng::SceneObject* root = engine.Root(i);
        if (!root || !root->ActiveSelf() || root->IsDestroying()) continue;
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
