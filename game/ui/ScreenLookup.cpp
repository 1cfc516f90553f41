/*
 * Finds objects below a root by name and reads or changes them for the result screens and others.
 * The text and active helpers rest on Find and report a missing object as null, an empty handle or
 * false, so callers can name optional parts.
 */
#include "game/ui/ScreenLookup.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Text.h"
#include "framework/ui/KelUIButton.h"

namespace GM::UI {

eng::SceneObject* ScreenLookup::Find(eng::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    // The search is depth first and the first match wins: a name deep under the first child is
    // found before the same name on the second. The root's own name is not compared.
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        eng::SceneObject* c = root->Child(i);
        if (c->Name() == name) return c;
        if (eng::SceneObject* deeper = Find(c, name)) return deeper;
    }
    return nullptr;
}

eng::Text* ScreenLookup::FindText(eng::SceneObject* root, std::string_view name) {
    eng::SceneObject* o = Find(root, name);
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

eng::Handle<eng::Text> ScreenLookup::FindTextHandle(eng::SceneObject* root, std::string_view name) {
    eng::Text* t = FindText(root, name);
    return t ? t->GetHandle<eng::Text>() : eng::Handle<eng::Text>();
}

bool ScreenLookup::SetText(eng::SceneObject* root, std::string_view name, const std::string& text) {
    eng::Text* t = FindText(root, name);
    if (!t) return false;
    t->SetText(text);
    return true;
}

bool ScreenLookup::SetActive(eng::SceneObject* root, std::string_view name, bool active) {
    eng::SceneObject* o = Find(root, name);
    if (!o) return false;
    o->SetActive(active);
    return true;
}

// An existing button is reused, so repeated calls do not add a second one; the object must not be
// null.
KelUIButton* ScreenLookup::TakeButton(eng::SceneObject* o) {
    if (KelUIButton* b = o->GetComponent<KelUIButton>()) return b;
    return o->AddComponent<KelUIButton>();
}

} // namespace GM::UI
