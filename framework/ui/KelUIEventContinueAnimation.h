#pragma once

#include "framework/ui/KelUIEvent.h"

#include <string>

// Fired by its button: continues the paused animations of its UI node tagged
// m_ContinueAnimationTag, then gives them the tag m_AddAnimationTag too.
class KelUIEventContinueAnimation : public KelUIEvent {
public:
    std::string m_ContinueAnimationTag;
    std::string m_AddAnimationTag;

    static void DescribeFields(eng::FieldList<KelUIEventContinueAnimation>& f);

    void ContinueAnimation();
};
