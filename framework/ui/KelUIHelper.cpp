/*
 * Finds scene objects by name for UI code and passes screen removals on to KelUI. The lookups
 * recurse depth first and stop at the first match, so with duplicate names the earlier branch
 * wins. Nothing is cached: each call searches the scene as it stands, and a null start object
 * gives null or no action.
 */
#include "framework/ui/KelUIHelper.h"

#include "engine/anim/Animator.h"
#include "framework/ui/KelUI.h"

eng::Animator* KelUIHelper::GetAnimator(eng::SceneObject* tr) {
    return tr ? tr->GetComponentInParent<eng::Animator>() : nullptr;
}

eng::SceneObject* KelUIHelper::FindObject(eng::SceneObject* tr, const std::string& objName) {
    if (!tr || objName.empty()) return nullptr;
    // The whole of objName is tried at each level, so a direct match here beats a deeper one under
    // an earlier child.
    if (eng::SceneObject* o = tr->Find(objName)) return o;
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        if (eng::SceneObject* o = FindObject(tr->Child(i), objName)) return o;
    return nullptr;
}

eng::SceneObject* KelUIHelper::FindObjectSub(const std::string& objName, eng::SceneObject* tr) {
    if (!tr) return nullptr;
    if (tr->Name() == objName) return tr;
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        if (eng::SceneObject* o = FindObjectSub(objName, tr->Child(i))) return o;
    return nullptr;
}

eng::SceneObject* KelUIHelper::FindObject(const std::string& objName) {
    eng::Engine& e = eng::Engine::Get();
    for (size_t i = 0; i < e.RootCount(); ++i)
        if (eng::SceneObject* o = FindObjectSub(objName, e.Root(i))) return o;
    return nullptr;
}

std::vector<std::string> KelUIHelper::SplitPath(const std::string& enumPath) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = enumPath.find('/', start);
        // Empty segments are kept: "A//B" gives "A", "" and "B", and an empty path gives one empty
        // segment.
        out.push_back(enumPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

bool KelUIHelper::EnumObject(eng::SceneObject* tr, const std::string& enumPath,
                             const std::function<void(const std::string&)>& enumFunc) {
    if (!tr) return false;
    eng::SceneObject* at = tr;
    bool found = false;
    // A miss leaves `at` where it was: for "A/X/B" with no X under A, B is then looked up under A
    // itself.
    for (const std::string& segment : SplitPath(enumPath))
        if (eng::SceneObject* c = at->FindChild(segment)) {
            at = c;
            found = true;
        }
    if (!found) return false;
    for (size_t i = 0; i < at->ChildCount(); ++i)
        if (enumFunc) enumFunc(at->Child(i)->Name());
    return true;
}

KelUI* KelUIHelper::GetKelUI(eng::SceneObject* tr) {
    return KelUI::GetKelUI(tr);
}

void KelUIHelper::RemoveKelUI(eng::SceneObject* gObj) {
    KelUI* n = gObj ? gObj->GetComponent<KelUI>() : nullptr;
    // The node must sit on gObj itself. The parent gets a copy of the name, which doesn't depend
    // on the node outliving its removal.
    if (KelUI* p = n ? n->GetParent() : nullptr) p->RemoveUI(std::string(n->GetName()));
}

void KelUIHelper::RemoveKelUIForParent(const std::string& name, eng::SceneObject* gObj) {
    KelUI* n = KelUI::GetKelUI(gObj);
    if (KelUI* p = n ? n->GetParent() : nullptr) p->RemoveUI(name);
}

void KelUIHelper::PlayAnime(eng::Animator* animator, const std::string& stateName) {
    if (animator) animator->Play(stateName, 0, 0);
}
