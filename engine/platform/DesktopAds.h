#pragma once

#include "engine/platform/DesktopMethods.h"

#include <functional>

namespace eng {

// The desktop's ad methods: set-up and banners are accepted; an interstitial or a video "shows"
// for kAdSeconds on the given clock, and a video watched to the end rewards.
class DesktopAds {
public:
    static constexpr double kAdSeconds = 2.0; // how long an interstitial or a video shows

    // `seconds`: time since start.
    explicit DesktopAds(std::function<double()> seconds);

    void AddMethods(DesktopMethodTable& table);
    // Ends the ads whose time is over; called before every method call.
    void Advance();

private:
    struct Ad {
        bool showing = false;
        double start = 0;
    };

    std::function<double()> m_seconds;
    Ad m_interstitial;
    Ad m_video;
    int m_videoReward = 0;
};

} // namespace eng
