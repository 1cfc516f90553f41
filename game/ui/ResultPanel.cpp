/*
 * Finds a panel's animation and keeps it; once found, later calls ignore `name`.
 */
#include "game/ui/ResultPanel.h"

#include "framework/ui/KelUI.h"

namespace GM::UI {

KelUICAnimation* ResultPanel::Animation(const std::string& name) {
    if (!m_Animation)
        if (KelUI* node = KelUI::GetKelUI(&Object()))
            m_Animation = node->GetCAnimation(name, &node->Object());
    return m_Animation.get();
}

} // namespace GM::UI
