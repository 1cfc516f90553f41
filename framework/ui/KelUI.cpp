#include "framework/ui/KelUI.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Report.h"
#include "engine/ui/Canvas.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "framework/ui/KelUIScreenReport.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(KelUI);

// Shared by all nodes rather than kept per screen, so a sound registered through one node is found
// from any other.
std::vector<KelUI::SoundData> KelUI::m_SoundDataList;
KelUI::SoundData KelUI::m_SoundOK;
KelUI::SoundData KelUI::m_SoundCancel;

namespace {
const std::string kResourcesFolder = "Resources/";

// A UI event behaviour is any registered type of the UI event family.
bool CarriesUIEvent(const eng::SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const eng::Component* c = o.ComponentAt(i);
        if (c && !c->IsDestroying() && c->TypeName().rfind("KelUIEvent", 0) == 0) return true;
    }
    return false;
}
} // namespace

KelUI::AddFailedHandler KelUI::s_addFailed;

void KelUI::SetAddFailedHandler(AddFailedHandler handler) {
    s_addFailed = std::move(handler);
}

// Puts the class-wide values back to their initial state; the nodes themselves are not touched.
void KelUI::ResetClassState() {
    s_addFailed = nullptr;
    m_SoundDataList.clear();
    m_SoundOK = SoundData();
    m_SoundCancel = SoundData();
    KelUIAnimationRegistry::ResetClassState();
}

void KelUI::OnFirstFrame() {
    // Enumerates now unless an earlier GetCAnimation already did so.
    EnsureEnumAnimation();
    // The top node reports the tree below it.
    if (KelSystem::GetKelUI() == this) {
        // The callback looks the top node up again on each report instead of capturing this, so it
        // does not depend on the present node staying alive; with no top node it reports an empty
        // list.
        eng::Report::AddSection("ui", [] {
            KelUI* top = KelSystem::GetKelUI();
            return top ? top->ReportTree() : eng::Value::MakeArray();
        });
        KelUIScreenReport::Register();
    }
}

// Recurses through the live children; the node it is called on does not list itself, so a leaf
// yields an empty array.
eng::Value KelUI::ReportTree() const {
    eng::Value list = eng::Value::MakeArray();
    for (KelUI* child : GetChildren()) {
        eng::Value node = eng::Value::MakeObject();
        node.Set("path", eng::Value(child->m_PrefabPath));
        node.Set("children", child->ReportTree());
        list.Push(std::move(node));
    }
    return list;
}

void KelUI::OnFrame() {
    Pump();
}

// ---------------------------------------------------------------- add-request pump

void KelUI::Pump() {
    switch (m_Seq) {
    case eSEQ::CHECK:
        if (!m_CAddUIReqList.empty()) {
            m_CAddUIReq = m_CAddUIReqList.front();
            m_Seq = eSEQ::LOAD;
        }
        break;
    case eSEQ::LOAD: {
        CAddUIReq& r = *m_CAddUIReq;
        if (r.m_LoadObject.Get()) {
            _loadPrefabPath.clear();
            m_Seq = eSEQ::ADD_UI;
            break;
        }
        if (r.m_ReadyMade) {
            // Its object was destroyed before it was linked: there is nothing to make a node of,
            // and no template of that name to load in its place.
            EndRequest();
            break;
        }
        const std::string& g = r.m_PrefabData.m_Name;
        if (r.m_LoadCount > 1 || g.empty()) {
            // Both the variant and the plain template failed: say so, and let the game move on.
            KelDebug::LogE("KelUI: cannot add the screen \"" + g + "\": its template is missing or broken");
            const std::string name = g; // the request, and `g` with it, goes with EndRequest
            EndRequest();
            if (s_addFailed && !name.empty()) s_addFailed(name);
            break;
        }
        std::string code = KelSystem::GetCurrentPrefabCode();
        if (r.m_LoadCount == 0 && !code.empty()) {
            KelResource::AddResObjectWithGroup(g, g, g + "_" + code);
            // Most screens have no variant: missing it is the normal way to the plain template.
            KelResource::MarkOptional(g, g);
        } else
            KelResource::AddResObjectWithGroup(g, g, g);
        KelResource::LoadGroup(g);
        m_Seq = eSEQ::LOAD_WAIT;
        break;
    }
    case eSEQ::LOAD_WAIT: {
        CAddUIReq& r = *m_CAddUIReq;
        const std::string& g = r.m_PrefabData.m_Name;
        if (KelResource::LoadBusyGroup(g)) break;
        std::shared_ptr<const KelAsset> t = KelResource::GetObject(g, g);
        if (!t || t->kind != KelAsset::eKIND::TEMPLATE) {
            KelResource::ReleaseGroup(g);
            ++r.m_LoadCount;
            m_Seq = eSEQ::LOAD;
            break;
        }
        _loadPrefabPath = KelResource::GetResourcePath(g, g);
        m_prefab = std::move(t);
        m_Seq = eSEQ::ADD_UI;
        break;
    }
    case eSEQ::ADD_UI:
        LinkRequest();
        EndRequest();
        break;
    }
}

void KelUI::EndRequest() {
    auto it = std::find(m_CAddUIReqList.begin(), m_CAddUIReqList.end(), m_CAddUIReq);
    if (it != m_CAddUIReqList.end()) m_CAddUIReqList.erase(it);
    m_CAddUIReq.reset();
    m_prefab.reset();
    m_Seq = eSEQ::CHECK;
}

void KelUI::LinkRequest() {
    CAddUIReq& r = *m_CAddUIReq;
    eng::SceneObject* obj = r.m_LoadObject.Get();
    if (!obj) {
        obj = m_prefab ? m_prefab->Instantiate(nullptr) : nullptr;
        if (!obj) {
            KelDebug::LogE("KelUI: could not instantiate " + r.m_PrefabData.m_Name);
            const std::string name = r.m_PrefabData.m_Name; // the handler may queue and drop requests
            if (s_addFailed) s_addFailed(name);
            return;
        }
        r.m_LoadObject = obj->GetHandle();
    }
    std::string path = _loadPrefabPath.empty() ? r.m_PrefabData.m_Name : _loadPrefabPath;
    obj->SetName(GetNameOnly(path));

    KelUI* node = obj->AddComponent<KelUI>();
    node->m_PrefabPath = path;
    node->m_Parent = GetHandle<KelUI>();
    node->m_Param = r.m_Param;
    m_ChildList.push_back(Child{node->GetHandle<KelUI>(), path});

    if (r.m_Attached) return;
    eng::Transform& t = obj->GetTransform();
    eng::Vec3 pos = t.LocalPosition();
    eng::Vec3 scale = t.LocalScale();
    eng::SceneObject* parent = r.m_parentTr.Get();
    if (!parent) {
        parent = KelSystem::GetCanvas("");
        if (eng::Canvas* c = HasCanvas(obj)) c->overrideSorting = true;
    }
    obj->SetParent(parent, true);
    t.SetLocalPosition(r.m_computTransform ? pos : eng::Vec3{0, 0, 0});
    t.SetLocalScale(r.m_computTransform ? scale : eng::Vec3{1, 1, 1});
}

// ---------------------------------------------------------------- tree

KelUI::ReqPtr KelUI::AddUI(const KelPrefabData& prefabData, eng::SceneObject* parentTr, bool computTransform,
                           bool attached, eng::SceneObject* loadObject) {
    auto r = std::make_shared<CAddUIReq>();
    r->m_PrefabData = prefabData;
    r->m_prefabNameOnly = GetNameOnly(prefabData.m_Name);
    if (parentTr) r->m_parentTr = parentTr->GetHandle();
    r->m_computTransform = computTransform;
    r->m_Attached = attached;
    if (loadObject) r->m_LoadObject = loadObject->GetHandle();
    r->m_ReadyMade = loadObject != nullptr;
    m_CAddUIReqList.push_back(r);
    return r;
}

KelUI::ReqPtr KelUI::AddUI(const std::string& name, eng::SceneObject* parentTr, bool computTransform,
                           bool attached, eng::SceneObject* loadObject) {
    return AddUI(KelPrefabData::FromName(name), parentTr, computTransform, attached, loadObject);
}

KelUI::ReqPtr KelUI::AddUIParam(const std::string& name, std::shared_ptr<Param> param,
                                eng::SceneObject* parentTr, bool computTransform, bool attached,
                                eng::SceneObject* loadObject) {
    ReqPtr r = AddUI(name, parentTr, computTransform, attached, loadObject);
    r->m_Param = std::move(param);
    return r;
}

void KelUI::AddUIParent(const std::string& addName, eng::SceneObject* parentTr, bool computTransform) {
    if (KelUI* p = m_Parent.Get())
        p->AddUI(addName, parentTr, computTransform, false, nullptr);
    else
        KelDebug::LogE("KelUI: no parent node to add the screen \"" + addName + "\" to");
}

void KelUI::RemoveUI(const std::string& name) {
    for (size_t i = m_ChildList.size(); i-- > 0;) {
        if (m_ChildList[i].path != name) continue;
        KelUI* child = m_ChildList[i].node.Get();
        m_ChildList.erase(m_ChildList.begin() + static_cast<std::ptrdiff_t>(i));
        if (child) RemoveNode(*child);
    }
}

void KelUI::RemoveChildNode(const KelUI* node) {
    for (size_t i = m_ChildList.size(); i-- > 0;) {
        KelUI* child = m_ChildList[i].node.Get();
        if (!node || child != node) continue;
        m_ChildList.erase(m_ChildList.begin() + static_cast<std::ptrdiff_t>(i));
        RemoveNode(*child);
        return;
    }
}

void KelUI::RemoveAll() {
    // Taken first: a child's own removal never walks this list while it changes.
    std::vector<Child> children = std::move(m_ChildList);
    m_ChildList.clear();
    for (Child& c : children)
        if (KelUI* child = c.node.Get()) RemoveNode(*child);
}

void KelUI::RemoveNode(KelUI& node) {
    // A node whose object already goes (with an ancestor object) still has children of its own,
    // which may sit elsewhere, such as a screen placed under the main canvas.
    node.RemoveAll();
    if (!node.Object().IsDestroying()) eng::Engine::Get().Destroy(&node.Object());
}

void KelUI::RemoveUIParent(const std::string& removeName) {
    if (KelUI* p = m_Parent.Get()) p->RemoveUI(removeName);
}

// The old screens go at once, while the new one is only queued, so it appears some frames later.
// It is placed on the default canvas, not under this node's object.
void KelUI::ChangeUI(const KelPrefabData& prefabData) {
    RemoveAll();
    AddUI(prefabData, KelSystem::GetCanvas(""), false, false, nullptr);
}

void KelUI::ChangeUI(const std::string& changeName) {
    // Adds the folder only when it occurs nowhere in the name: "Prefabs/Title/Title" becomes
    // "Resources/Prefabs/Title/Title", and a name that has it stays as it is. The KelPrefabData
    // overload does no such completion.
    std::string name =
        changeName.find(kResourcesFolder) == std::string::npos ? kResourcesFolder + changeName : changeName;
    ChangeUI(KelPrefabData::FromName(name));
}

void KelUI::ChangeUIParent(const KelPrefabData& prefabData) {
    if (KelUI* p = m_Parent.Get()) p->ChangeUI(prefabData);
}

void KelUI::ChangeUIParent(const std::string& changeName) {
    if (KelUI* p = m_Parent.Get()) p->ChangeUI(changeName);
}

bool KelUI::Exists(const std::string& name) const {
    for (const ReqPtr& r : m_CAddUIReqList)
        if (r->m_prefabNameOnly == name || r->m_PrefabData.m_Name == name) return true;
    for (const Child& c : m_ChildList)
        if (c.path == name) return true;
    return false;
}

void KelUI::SetParent(KelUI* parent) {
    m_Parent = parent ? parent->GetHandle<KelUI>() : eng::Handle<KelUI>();
}

std::vector<KelUI*> KelUI::GetChildren() const {
    std::vector<KelUI*> out;
    for (const Child& c : m_ChildList)
        if (KelUI* n = c.node.Get()) out.push_back(n);
    return out;
}

void KelUI::AddUIForHierarchy(eng::SceneObject* tr) {
    if (!tr) return;
    // An object that is a node already (one kept across scenes) is not made a second one.
    if (CarriesUIEvent(*tr) && !tr->GetComponent<KelUI>()) AddUI(tr->Name(), nullptr, false, true, tr);
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        AddUIForHierarchy(tr->Child(i));
}

void KelUI::EnumUIForHierarchy() {
    eng::Engine& e = eng::Engine::Get();
    for (size_t i = 0; i < e.RootCount(); ++i)
        AddUIForHierarchy(e.Root(i));
}

// ---------------------------------------------------------------- sounds

void KelUI::AddSound(const std::string& group, const std::string& name, int ch, float vol) {
    if (GetSoundData(name)) return;
    m_SoundDataList.push_back(SoundData{name, group, static_cast<uint32_t>(ch), vol});
}

void KelUI::SetSoundOk(const std::string& group, const std::string& name, int ch, float vol) {
    m_SoundOK = SoundData{name, group, static_cast<uint32_t>(ch), vol};
}

void KelUI::SetSoundCancel(const std::string& group, const std::string& name, int ch, float vol) {
    m_SoundCancel = SoundData{name, group, static_cast<uint32_t>(ch), vol};
}

KelUI::SoundData* KelUI::GetSoundData(const std::string& name) {
    for (SoundData& s : m_SoundDataList)
        if (s.m_Name == name) return &s;
    return nullptr;
}

KelUI::SoundData* KelUI::GetOkSoundData() {
    return m_SoundOK.m_Group.empty() ? nullptr : &m_SoundOK;
}

KelUI::SoundData* KelUI::GetCancelSoundData() {
    return m_SoundCancel.m_Group.empty() ? nullptr : &m_SoundCancel;
}

// ---------------------------------------------------------------- static entry points

std::string KelUI::GetNameOnly(const std::string& path) {
    // "Resources/Prefabs/Title/Title" gives "Title"; a path without a slash comes back whole, and
    // one ending in a slash gives an empty name.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

eng::Canvas* KelUI::HasCanvas(eng::SceneObject* tr) {
    if (!tr) return nullptr;
    if (eng::Canvas* c = tr->GetComponent<eng::Canvas>()) return c;
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        if (eng::Canvas* c = HasCanvas(tr->Child(i))) return c;
    return nullptr;
}

void KelUI::ChangeScene(const std::string& changeName) {
    if (changeName != "None") eng::Engine::Get().LoadScene(changeName);
}

KelUI* KelUI::GetKelUI(eng::SceneObject* tr) {
    return tr ? tr->GetComponentInParent<KelUI>() : nullptr;
}

// The new screen becomes a sibling of the node found for tr, since the request goes to that node's
// parent, but its scene object is placed under tr.
void KelUI::AddKelUIParent(eng::SceneObject* tr, const std::string& addName) {
    if (KelUI* n = GetKelUI(tr))
        n->AddUIParent(addName, tr, false);
    else
        KelDebug::LogE("KelUI: no UI node to add the screen \"" + addName + "\" to");
}

void KelUI::AddKelUIParentTransform(eng::SceneObject* tr, const std::string& addName) {
    if (KelUI* n = GetKelUI(tr)) n->AddUIParent(addName, tr, true);
}

void KelUI::AddKelUI(eng::SceneObject* tr, const std::string& addName) {
    if (KelUI* n = GetKelUI(tr)) n->AddUI(addName, tr, false, false, nullptr);
}

void KelUI::RemoveKelUIParent(eng::SceneObject* tr, const std::string& removeName) {
    if (KelUI* n = GetKelUI(tr)) n->RemoveUIParent(removeName);
}

void KelUI::ChangeKelUIParent(eng::SceneObject* tr, const std::string& changeName) {
    if (KelUI* n = GetKelUI(tr)) n->ChangeUIParent(changeName);
}

void KelUI::ContinueAnimation(eng::SceneObject* tr, const std::string& animeTag) {
    if (KelUI* n = GetKelUI(tr)) n->CAnimationContinue(animeTag);
}

// ---------------------------------------------------------------- animation registry

void KelUI::EnsureEnumAnimation() {
    if (_isEnumAnimation) return;
    EnumAnimation(&Object(), false, "");
    _isEnumAnimation = true;
}

void KelUI::EnumAnimation(eng::SceneObject* tr, bool isHierarchy, const std::string& path) {
    m_animations.Enum(tr, isHierarchy, path);
}

void KelUI::AddAnimation(eng::Animator* animator, eng::ClipAnimation* animation, eng::TimelineDirector*,
                         const std::string& name) {
    m_animations.Add(animator, animation, name);
}

void KelUI::EnumAnimationForHierarchy() {
    m_animations.EnumHierarchy();
}

KelUI::AnimationPtr KelUI::GetCAnimationSelf(const std::string& animationName) const {
    return m_animations.Find(animationName);
}

KelUI::AnimationPtr KelUI::GetCAnimation(const std::string& animationName, eng::SceneObject* tr) {
    eng::SceneObject* o = tr ? tr : &Object();
    KelUI* node = o->GetComponent<KelUI>();
    if (!node) return nullptr;
    node->EnsureEnumAnimation();
    return node->GetCAnimationSelf(animationName);
}

KelUI::AnimationPtr KelUI::GetCAnimationForTag(const std::string& animationTag, eng::SceneObject* tr) {
    if (tr) EnumAnimation(tr, false, "");
    return m_animations.FindForTag(animationTag);
}

void KelUI::CAnimationAddTag(const std::string& setTag, const std::string& addTag) {
    m_animations.AddTag(setTag, addTag);
}

void KelUI::CAnimationContinue(const std::string& tag) {
    m_animations.Continue(tag);
}

void KelUI::CAnimationPauseForAnimator(eng::Animator* animator) {
    m_animations.PauseFor(animator);
}

void KelUI::CAnimationPauseForAnimation(eng::ClipAnimation* animation) {
    m_animations.PauseFor(animation);
}

void KelUI::CAnimationLoopStartForAnimator(eng::Animator* animator) {
    m_animations.LoopStartFor(animator);
}

void KelUI::CAnimationLoopStartForAnimation(eng::ClipAnimation* animation) {
    m_animations.LoopStartFor(animation);
}

void KelUI::CAnimationLoopEndForAnimator(eng::Animator* animator) {
    m_animations.LoopEndFor(animator);
}

void KelUI::CAnimationLoopEndForAnimation(eng::ClipAnimation* animation) {
    m_animations.LoopEndFor(animation);
}

bool KelUI::AnyBusy(bool timelinesOnly, const std::vector<std::string>* ignoreList,
                    const std::string* name) const {
    if (m_animations.AnyBusy(timelinesOnly, ignoreList, name)) return true;
    for (const Child& c : m_ChildList)
        if (KelUI* n = c.node.Get(); n && n->AnyBusy(timelinesOnly, ignoreList, name)) return true;
    return false;
}

bool KelUI::IsAnimationBusy() const {
    return AnyBusy(false, nullptr, nullptr);
}

bool KelUI::IsTimeLineAnimationBusy(const std::vector<std::string>& ignoreList) const {
    return AnyBusy(true, &ignoreList, nullptr);
}

bool KelUI::CheckAnimationBusy(const std::string& animationName) const {
    return AnyBusy(false, nullptr, &animationName);
}

void KelUI::AnimationUpdate() {
    m_animations.UpdateTimelines();
    for (const Child& c : m_ChildList)
        if (KelUI* n = c.node.Get()) n->AnimationUpdate();
}

ENG_REGISTER_CLASS_STATE(KelUI, &KelUI::ResetClassState);
