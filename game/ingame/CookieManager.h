#pragma once

#include "engine/core/Math.h"
#include "framework/files/KelEIData.h"
#include "game/ingame/CookieBase.h"

#include <vector>

namespace GM::InGame {

class InGame;

// Owns every live cookie and the rules of the pile. Only the class-wide operations the cookies
// call are here so far; the per-frame rules fill in the rest.
class CookieManager {
public:
    static bool Add(CookieBase* cookie);
    static bool Remove(CookieBase* cookie);
    // Puts a box cookie that left the box into the generator's pending slot.
    static bool Attach(CookieBase* cookie);
    static bool Lost(CookieBase* cookie);
    static void AddInBasketCookieCountMax(CookieBase::eTYPE type, const KelEIData& price, eng::Vec3 position);
    static InGame* GetInGame() { return _inGame; }

    static std::vector<CookieBase*> m_Cookie;
    static int m_LostCount;
    static int m_InBasketCookieCountMax;
    static InGame* _inGame;
};

} // namespace GM::InGame
