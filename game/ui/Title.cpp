#include "game/ui/Title.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/SystemInfo.h"
#include "framework/services/KelAd.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Title, "Title", Title);

void Title::OnCreate() {
    ScreenLookup::SetText(&Object(), "VerText", "Ver " + eng::SystemInfo::AppVersion());
    ScreenLookup::SetActive(&Object(), "LeaderboardsButton_2", false);
    KelAd::BannerShow();
}

void Title::OnDestroyed() { KelAd::BannerHide(); }

} // namespace GM::UI
