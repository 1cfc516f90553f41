#pragma once

#include "engine/platform/DesktopMethods.h"

namespace eng {

class DesktopScreens;

// The desktop's ad methods: set-up is accepted; the banner, the interstitial and the rewarded
// video are the house stand-ins of DesktopScreens, which also keeps their timing.
class DesktopAds {
public:
    static constexpr double kAdSeconds = 2.0; // an interstitial stays at least this long

    explicit DesktopAds(DesktopScreens& screens);

    void AddMethods(DesktopMethodTable& table);
    // Ends the ads whose time is over; called before every method call.
    void Advance();

private:
    DesktopScreens& m_screens;
};

} // namespace eng
