#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

// A UI node. Minimal for now: the system root's top node with the queries it forwards; the UI
// tree proper (screens from templates, animations) grows here.
class KelUI : public eng::Behaviour {
public:
    virtual bool IsAnimationBusy() const { return false; }
    virtual bool IsTimeLineAnimationBusy(const std::vector<std::string>& ignoreList) const { return false; }
    virtual bool CheckAnimationBusy(const std::string& animationName) const { return false; }
    // Animation update of the whole tree below this node, after all per-frame updates.
    virtual void AnimationUpdate() {}
    // Takes in the animations and the UI nodes of the active scene.
    virtual void CheckHierarchyAnimations() {}
    virtual void CheckHierarchyNodes() {}
};
