#pragma once

#include "framework/ui/KelUICAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

// The animations and timelines one UI node knows by name, found by walking its objects, plus the
// scene-wide timelines found by walking the whole scene (class-wide: one list for every node).
// Queries look at these records only; walking the node's children is the tree's business.
class KelUIAnimationRegistry {
public:
    using AnimationPtr = std::shared_ptr<KelUICAnimation>;
    using TimelinePtr = std::shared_ptr<KelUICTimeline>;

    // Records what `tr` and its descendants play; `path` is the object path above `tr`. With
    // `isHierarchy` the timelines go to the scene-wide list and inactive objects are skipped.
    void Enum(eng::SceneObject* tr, bool isHierarchy, const std::string& path);
    // A record for a controller's state or a clip, unless one of that name exists.
    void Add(eng::Animator* animator, eng::ClipAnimation* animation, const std::string& name);
    // Forgets the scene-wide timelines and walks every root of the running scene again (the
    // animations found there become this registry's own).
    void EnumHierarchy();

    // By animation name, then by timeline object path (own timelines, then scene-wide ones).
    AnimationPtr Find(const std::string& name) const;
    // The first animation carrying the tag.
    AnimationPtr FindForTag(const std::string& tag) const;
    // Adds `addTag` to every animation and timeline carrying `setTag`.
    void AddTag(const std::string& setTag, const std::string& addTag);
    // Continues every animation and timeline carrying the tag (every one for "").
    void Continue(const std::string& tag);
    void PauseFor(eng::Animator* animator);
    void PauseFor(eng::ClipAnimation* animation);
    void LoopStartFor(eng::Animator* animator);
    void LoopStartFor(eng::ClipAnimation* animation);
    void LoopEndFor(eng::Animator* animator);
    void LoopEndFor(eng::ClipAnimation* animation);

    // Whether an own timeline (not matching `ignoreList`, named `name` when given) plays, or, unless
    // `timelinesOnly`, an own animation (named `name` when given).
    bool AnyBusy(bool timelinesOnly, const std::vector<std::string>* ignoreList,
                 const std::string* name) const;
    // Advances the own timelines.
    void UpdateTimelines();

    const std::vector<AnimationPtr>& Animations() const { return m_animations; }
    const std::vector<TimelinePtr>& Timelines() const { return m_timelines; }
    static const std::vector<TimelinePtr>& HierarchyTimelines() { return s_hierarchyTimelines; }
    // Forgets the scene-wide timelines (tests).
    static void ResetClassState() { s_hierarchyTimelines.clear(); }

private:
    std::vector<AnimationPtr> m_animations;
    std::vector<TimelinePtr> m_timelines;

    static std::vector<TimelinePtr> s_hierarchyTimelines;
};
