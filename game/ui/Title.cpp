/*
 * Fills in the title screen's version label, hides one button, shows the banner until the screen
 * is destroyed, and reports the frame in which a title first appeared.
 */
#include "game/ui/Title.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/Report.h"
#include "engine/platform/SystemInfo.h"
#include "framework/services/KelAd.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Title, "Title", Title);

namespace {

long s_liveFrame = -1; // the frame the first title screen came to life in

} // namespace

void Title::OnCreate() {
    // Later titles skip this block, so the section is added once and keeps the first value; with 0
    // frames run it is 1.
    if (s_liveFrame < 0) {
        s_liveFrame = eng::App::FramesRun() + 1;
        eng::Report::AddSection("title", [] {
            eng::Value v = eng::Value::MakeObject();
            v.Set("liveFrame", static_cast<int>(s_liveFrame));
            return v;
        });
    }
    ScreenLookup::SetText(&Object(), "VerText", "Ver " + eng::SystemInfo::AppVersion());
    ScreenLookup::SetActive(&Object(), "LeaderboardsButton_2", false);
    KelAd::BannerShow();
}

void Title::OnDestroyed() {
    KelAd::BannerHide();
}

} // namespace GM::UI
