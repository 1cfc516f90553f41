/*
 * Keeps the named animation and timeline records of one UI node and passes play control on to
 * them. Enum walks an object tree and fills the lists; lookups, tags, pause, loop and busy checks
 * then scan those lists in order, so nothing is found before a walk or an Add has run. Timelines
 * met in a scene walk go to one static list shared by all registries, which Find reads but
 * AnyBusy, Continue and UpdateTimelines leave alone.
 */
#include "framework/ui/KelUIAnimationRegistry.h"

#include "engine/anim/AnimClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

std::vector<KelUIAnimationRegistry::TimelinePtr> KelUIAnimationRegistry::s_hierarchyTimelines;

namespace {

// Runs `op` on every record bound to `player`.
template <class P>
void ForEachBoundTo(const std::vector<KelUIAnimationRegistry::AnimationPtr>& list, P* player,
                    eng::Handle<P> KelUICAnimation::*binding, void (KelUICAnimation::*op)()) {
    // A record made for one kind of player has no handle to the other kind, so a null player would
    // match those empty handles and run the operation on unrelated records.
    if (!player) return;
    for (const KelUIAnimationRegistry::AnimationPtr& a : list)
        if (((*a).*binding).Get() == player) ((*a).*op)();
}

} // namespace

void KelUIAnimationRegistry::Enum(eng::SceneObject* tr, bool isHierarchy, const std::string& path) {
    if (!tr) return;
    // The path doubles as the timeline's key: "Root" with a child "Panel" gives "Root/Panel". An
    // object whose name contains "(Environment)" adds no name, so below such a root the paths
    // start at its children.
    std::string objPath = path;
    if (!objPath.empty()) objPath += "/";
    if (tr->Name().find("(Environment)") == std::string::npos) objPath += tr->Name();

    // A scene walk also demands active ancestors; a node's own walk asks just for the object's own
    // flag, so an active child of a hidden panel is still recorded. An uncounted object skips its
    // own players, not its children.
    bool counted = tr->ActiveSelf() && (!isHierarchy || tr->ActiveInHierarchy());
    if (counted) {
        if (eng::Animator* a = tr->GetComponent<eng::Animator>(); a && a->HasController())
            for (const auto& clip : a->Clips())
                Add(a, nullptr, clip->Name());
        if (eng::ClipAnimation* c = tr->GetComponent<eng::ClipAnimation>(); c && c->DefaultClip())
            Add(nullptr, c, c->DefaultClipName());
        if (eng::TimelineDirector* d = tr->GetComponent<eng::TimelineDirector>(); d && d->HasAsset()) {
            std::vector<TimelinePtr>& list = isHierarchy ? s_hierarchyTimelines : m_timelines;
            // Siblings of the same name share a path, so just the first one's timeline is kept;
            // the check also stops a repeated walk from adding duplicates.
            bool known = std::any_of(list.begin(), list.end(),
                                     [&](const TimelinePtr& t) { return t->m_ObjectName == objPath; });
            if (!known) {
                auto t = std::make_shared<KelUICTimeline>(isHierarchy, d);
                t->m_ObjectName = objPath;
                list.push_back(std::move(t));
            }
        }
    }
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        Enum(tr->Child(i), isHierarchy, objPath);
}

void KelUIAnimationRegistry::Add(eng::Animator* animator, eng::ClipAnimation* animation,
                                 const std::string& name) {
    // Names are unique across the registry: when two animators both have a clip "In", the first
    // one walked owns the record and the second gets none.
    for (const AnimationPtr& a : m_animations)
        if (a->m_Name == name) return;
    auto a = std::make_shared<KelUICAnimation>();
    a->m_Name = name;
    if (animator) a->m_Animator = animator->GetHandle<eng::Animator>();
    if (animation) a->m_Animation = animation->GetHandle<eng::ClipAnimation>();
    a->Initialize();
    m_animations.push_back(std::move(a));
}

void KelUIAnimationRegistry::EnumHierarchy() {
    // Cleared first because known paths are skipped: an old record would otherwise keep its place,
    // and its director, in the new walk. m_animations is not cleared, so animations from earlier
    // walks stay.
    s_hierarchyTimelines.clear();
    eng::Engine& e = eng::Engine::Get();
    for (size_t i = 0; i < e.RootCount(); ++i)
        Enum(e.Root(i), true, "");
}

KelUIAnimationRegistry::AnimationPtr KelUIAnimationRegistry::Find(const std::string& name) const {
    for (const AnimationPtr& a : m_animations)
        if (a->m_Name == name) return a;
    for (const TimelinePtr& t : m_timelines)
        if (t->m_ObjectName == name) return t;
    for (const TimelinePtr& t : s_hierarchyTimelines)
        if (t->m_ObjectName == name) return t;
    return nullptr;
}

KelUIAnimationRegistry::AnimationPtr KelUIAnimationRegistry::FindForTag(const std::string& tag) const {
    for (const AnimationPtr& a : m_animations)
        if (a->EnsureTag(tag)) return a;
    return nullptr;
}

void KelUIAnimationRegistry::AddTag(const std::string& setTag, const std::string& addTag) {
    if (addTag.empty()) return;
    for (const AnimationPtr& a : m_animations)
        if (a->EnsureTag(setTag)) a->SetAnimationTag(addTag);
    for (const TimelinePtr& t : m_timelines)
        if (t->EnsureTag(setTag)) t->SetAnimationTag(addTag);
}

void KelUIAnimationRegistry::Continue(const std::string& tag) {
    for (const AnimationPtr& a : m_animations)
        if (tag.empty() || a->EnsureTag(tag)) a->Continue();
    for (const TimelinePtr& t : m_timelines)
        if (tag.empty() || t->EnsureTag(tag)) t->Continue();
}

void KelUIAnimationRegistry::PauseFor(eng::Animator* animator) {
    ForEachBoundTo(m_animations, animator, &KelUICAnimation::m_Animator, &KelUICAnimation::Pause);
}

void KelUIAnimationRegistry::PauseFor(eng::ClipAnimation* animation) {
    ForEachBoundTo(m_animations, animation, &KelUICAnimation::m_Animation, &KelUICAnimation::Pause);
}

void KelUIAnimationRegistry::LoopStartFor(eng::Animator* animator) {
    ForEachBoundTo(m_animations, animator, &KelUICAnimation::m_Animator, &KelUICAnimation::LoopStart);
}

void KelUIAnimationRegistry::LoopStartFor(eng::ClipAnimation* animation) {
    ForEachBoundTo(m_animations, animation, &KelUICAnimation::m_Animation, &KelUICAnimation::LoopStart);
}

void KelUIAnimationRegistry::LoopEndFor(eng::Animator* animator) {
    ForEachBoundTo(m_animations, animator, &KelUICAnimation::m_Animator, &KelUICAnimation::LoopEnd);
}

void KelUIAnimationRegistry::LoopEndFor(eng::ClipAnimation* animation) {
    ForEachBoundTo(m_animations, animation, &KelUICAnimation::m_Animation, &KelUICAnimation::LoopEnd);
}

// The name must match exactly, whereas an ignoreList entry matches anywhere in the path: "Loop"
// excuses "Root/LoopBg", and an empty entry excuses every timeline. The ignore list has no effect
// on animations.
bool KelUIAnimationRegistry::AnyBusy(bool timelinesOnly, const std::vector<std::string>* ignoreList,
                                     const std::string* name) const {
    for (const TimelinePtr& t : m_timelines) {
        if (name && t->m_ObjectName != *name) continue;
        if (ignoreList && std::any_of(ignoreList->begin(), ignoreList->end(), [&](const std::string& s) {
                return t->m_ObjectName.find(s) != std::string::npos;
            }))
            continue;
        if (t->IsPlaying()) return true;
    }
    if (!timelinesOnly)
        for (const AnimationPtr& a : m_animations)
            if ((!name || a->m_Name == *name) && a->IsPlaying()) return true;
    return false;
}

void KelUIAnimationRegistry::UpdateTimelines() {
    for (const TimelinePtr& t : m_timelines)
        t->OnUpdate();
}
