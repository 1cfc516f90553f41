/*
 * Supplies the address LinkButton opens, taken from the build settings; an empty one makes
 * LinkButton hide the object.
 */
#include "game/ui/DevelopperPage.h"

#include "engine/core/TypeRegistry.h"
#include "framework/services/KelBuildSettings.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(DevelopperPage, "DevelopperPage", DevelopperPage);

std::string DevelopperPage::Url() const {
    return KelBuildSettings::Get().developerPageUrl;
}

} // namespace GM::UI
