/*
 * Has no per-frame work: it acts when ContinueAnimation is called, and does nothing without an
 * initialized UI node.
 */
#include "framework/ui/KelUIEventContinueAnimation.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventContinueAnimation);

void KelUIEventContinueAnimation::DescribeFields(eng::FieldList<KelUIEventContinueAnimation>& f) {
    DescribeCommon(f);
    f.Add("m_ContinueAnimationTag", &KelUIEventContinueAnimation::m_ContinueAnimationTag)
        .Add("m_AddAnimationTag", &KelUIEventContinueAnimation::m_AddAnimationTag);
}

void KelUIEventContinueAnimation::ContinueAnimation() {
    KelUI* node = UIInitialized() ? m_KelUI.Get() : nullptr;
    if (!node) return;
    node->CAnimationContinue(m_ContinueAnimationTag);
    // Both calls select by m_ContinueAnimationTag; m_AddAnimationTag is only attached, never used
    // to find animations.
    node->CAnimationAddTag(m_ContinueAnimationTag, m_AddAnimationTag);
}
