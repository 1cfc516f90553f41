#pragma once

#include "framework/files/KelEIData.h"

#include <functional>

namespace GM::Common {

// What challenge judging reads of the game that just ended (the cookie manager's results).
struct GameResult {
    KelEIData totalCookieCount{0}; // cookies counted in the game
    int cookieCountR = 0;          // counted cookies of the kind REGEND
    int cookieTotalCost = 0;       // the score: prices of all counted cookies

    using Source = std::function<GameResult()>;
};

} // namespace GM::Common
