/*
 * Supplies the page from the build settings, read afresh on each call; LinkButton does the rest.
 */
#include "game/ui/PrivacyPolicy.h"

#include "engine/core/TypeRegistry.h"
#include "framework/services/KelBuildSettings.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(PrivacyPolicy, "PrivacyPolicy", PrivacyPolicy);

std::string PrivacyPolicy::Url() const {
    return KelBuildSettings::Get().privacyPolicyUrl;
}

} // namespace GM::UI
