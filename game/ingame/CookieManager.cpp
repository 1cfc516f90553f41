#include "game/ingame/CookieManager.h"

#include "game/common/Sound.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ingame/InGame.h"

#include <algorithm>

namespace GM::InGame {

std::vector<CookieBase*> CookieManager::m_Cookie;
int CookieManager::m_LostCount = 0;
int CookieManager::m_InBasketCookieCountMax = 0;
InGame* CookieManager::_inGame = nullptr;

bool CookieManager::Add(CookieBase* cookie) {
    m_Cookie.push_back(cookie);
    return true;
}

bool CookieManager::Remove(CookieBase* cookie) {
    m_Cookie.erase(std::remove(m_Cookie.begin(), m_Cookie.end(), cookie), m_Cookie.end());
    return true;
}

bool CookieManager::Attach(CookieBase* cookie) {
    CookieGenerator::AttachCookie(cookie);
    return true;
}

bool CookieManager::Lost(CookieBase*) {
    ++m_LostCount;
    if (!InGame::IsGameOver())
        Common::Sound::SE_COOKIE_MISS();
    return true;
}

void CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE, const KelEIData&, eng::Vec3) { ++m_InBasketCookieCountMax; }

} // namespace GM::InGame
