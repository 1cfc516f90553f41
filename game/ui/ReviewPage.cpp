/*
 * Gives the link button its address, read from the build settings at each call.
 */
#include "game/ui/ReviewPage.h"

#include "engine/core/TypeRegistry.h"
#include "framework/services/KelBuildSettings.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ReviewPage, "ReviewPage", ReviewPage);

std::string ReviewPage::Url() const {
    return KelBuildSettings::Get().reviewPageUrl;
}

} // namespace GM::UI
