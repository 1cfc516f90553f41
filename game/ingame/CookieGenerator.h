#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace GM::Common {
class GameExtTable;
}

namespace GM::InGame {

class CookieBase;

// Decides which cookies come next and makes them: one row of the generation table per request,
// laid out one by one above the cookie box, and copies box cookies that left the box onto the
// play field. Owned and run by the cookie box; its state is class-wide so the manager, the
// cookies and the controller reach it.
class CookieGenerator {
public:
    static constexpr float PlaceInterval = 10;   // frame units between the cookies of a request
    static constexpr float RequestHoldOff = 120; // frame units after a request
    static constexpr float AttachHeight = 2;     // new cookies start this far above the box

    void Initialize();
    void OnUpdate();
    // Forgets the class-wide lists, counters and tables (tests).
    static void ResetClassState();
    void SetAttachPosY(float pos) { m_AttachPosY = pos + AttachHeight; }
    // Copies `cookieBase` onto the play field, or (none) makes a new box cookie `cookieName`.
    // Returns the new scene object, null when no template could be made.
    eng::SceneObject* Attach(CookieBase* cookieBase, const std::string& cookieName);

    static bool Request(bool bRandom, int reqCount);
    static void MakeAttachList(bool bRandom, int reqCount);
    // A group key "Cookie1".."Cookie5" becomes a cookie name; other strings stay as they are.
    static std::string RandomCookieCheck(const std::string& st);
    static std::string CookieChangeCheck();
    static void AttachCookie(CookieBase* cookie);
    static int GetGenerateLevel() { return m_Level; }
    static bool GenerateBusy() { return m_GenerateWait != 0 || m_GenerateBusy; }
    static int GetRound() { return m_Round; }

    // Index of a random pick among `n`: the last one is 1.5 times as likely as each other one.
    static int RandomIndex(float r, int n);
    // A random name of `list`; "" for an empty list.
    static std::string RandomPick(const std::vector<std::string>& list);

    static const std::vector<std::string>& GetAttachCookieList() { return m_AttachCookieList; }
    static int GetAttachCount() { return m_AttachCount; }
    static const std::vector<std::string>& GetAllCookies() { return _allCookies; }
    static const std::vector<std::string>& GetGroup(int group);
    static const Common::GameExtTable* GetGenTable() { return m_extCookieGenBase; }
    float GetAttachPosY() const { return m_AttachPosY; }
    int GetAttachPo() const { return m_AttachPo; }

private:
    eng::SceneObject* AttachCopy(CookieBase& cookieBase);
    eng::SceneObject* AttachNew(const std::string& cookieName);

    static int m_AttachCount;
    static int m_Level;
    static int m_LevelUpCount;
    static int m_Round;
    static bool m_GenerateBusy;
    static float m_GenerateWait;
    static eng::Handle<CookieBase> m_AttachCookie;
    static std::vector<std::string> m_AttachCookieList;
    static std::vector<std::string> _allCookies;
    static std::vector<std::string> _cookieGroups1;
    static std::vector<std::string> _cookieGroups2;
    static std::vector<std::string> _cookieGroups3;
    static std::vector<std::string> _cookieGroups5;
    static std::vector<std::string> _defaultChangesCookiesGroups; // group 4: the change pool
    static const Common::GameExtTable* m_extCookieGenBase;

    float m_Inter = 0;
    float m_AttachPosY = 0;
    int m_AttachPo = 0; // slot of the next box cookie: 0, 1, 2
};

} // namespace GM::InGame
