/*
 * Decides which cookies come next and puts them into the scene, either as new ones at the box or
 * as play-field copies of box cookies. Initialize() must run first: it sorts the catalogue into
 * groups and picks the supply table. A request then fills a list of names from the row for the
 * current level, or at random for a change, and the frame update places them one by one at a fixed
 * interval. Level, round and lists are class-wide, while copying a released cookie runs beside
 * this queue and does not touch its count.
 */
#include "game/ingame/CookieGenerator.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "game/common/CookieRow.h"
#include "game/common/GameData.h"
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"
#include "game/common/Sound.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"

#include <algorithm>
#include <cstdio>

namespace GM::InGame {

int CookieGenerator::m_AttachCount = 0;
int CookieGenerator::m_Level = 0;
int CookieGenerator::m_LevelUpCount = 0;
int CookieGenerator::m_Round = 0;
bool CookieGenerator::m_GenerateBusy = false;
float CookieGenerator::m_GenerateWait = 0;
eng::Handle<CookieBase> CookieGenerator::m_AttachCookie;
std::vector<std::string> CookieGenerator::m_AttachCookieList;
std::vector<std::string> CookieGenerator::_allCookies;
std::vector<std::string> CookieGenerator::_cookieGroups1;
std::vector<std::string> CookieGenerator::_cookieGroups2;
std::vector<std::string> CookieGenerator::_cookieGroups3;
std::vector<std::string> CookieGenerator::_cookieGroups5;
std::vector<std::string> CookieGenerator::_defaultChangesCookiesGroups;
const Common::GameExtTable* CookieGenerator::m_extCookieGenBase = nullptr;

namespace {

constexpr const char* DefaultCookie = "CookieA";
// The slots are used in turn: middle, left, right. They lie 1.2 apart and the jitter stays within
// 0.3, so neighbouring slots keep at least 0.6 between their centres.
constexpr float SlotOffsets[3] = {0.0f, -1.2f, 1.2f};
constexpr float SlotJitter = 0.3f;

// Several catalogue rows may name the same prefab; keeping it once stops it from being drawn more
// often for that.
void AddUnique(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The applause that marks a round.
const char* ApplaudOfRound(int round) {
    switch (round) {
    case 2:
        return "nice";
    case 5:
        return "good";
    case 8:
        return "vgood";
    case 10:
        return "great";
    case 13:
        return "amazing";
    default:
        return nullptr;
    }
}

bool Registered(const std::string& name) {
    return !name.empty() && KelResource::GetObject(name) != nullptr;
}

} // namespace

// Brings the class-wide state back to its start values without reading any data. Initialize() has
// to run again before requests can yield cookies.
void CookieGenerator::ResetClassState() {
    m_AttachCookie.Reset();
    m_AttachCount = m_Level = m_LevelUpCount = m_Round = 0;
    m_GenerateBusy = false;
    m_GenerateWait = 0;
    m_AttachCookieList.clear();
    _allCookies.clear();
    for (auto* g :
         {&_cookieGroups1, &_cookieGroups2, &_cookieGroups3, &_cookieGroups5, &_defaultChangesCookiesGroups})
        g->clear();
    m_extCookieGenBase = nullptr; // a table of the data that tests clear
}

void CookieGenerator::Initialize() {
    m_AttachCookie.Reset();
    m_AttachCount = m_Level = m_LevelUpCount = m_Round = 0;
    m_GenerateBusy = false;
    m_GenerateWait = 0;
    m_Inter = 0;
    m_AttachPo = 0;
    m_AttachCookieList.clear();
    _allCookies.clear();
    for (auto* g :
         {&_cookieGroups1, &_cookieGroups2, &_cookieGroups3, &_cookieGroups5, &_defaultChangesCookiesGroups})
        g->clear();

    for (const Common::CookieRow& row : Common::CookieRow::All()) {
        const std::string& prefab = row.prefab;
        // These four names are group markers that RandomCookieCheck() replaces with a random
        // cookie, so they must not end up in the lists it draws from.
        if (prefab.empty() || prefab == "Cookie1" || prefab == "Cookie2" || prefab == "Cookie3" ||
            prefab == "Cookie4")
            continue;
        AddUnique(_allCookies, prefab);
        // Group 4 feeds only the change button's draws. A row with a number outside 1 to 5 can
        // still come up through the list of all cookies.
        switch (row.group) {
        case 1:
            AddUnique(_cookieGroups1, prefab);
            break;
        case 2:
            AddUnique(_cookieGroups2, prefab);
            break;
        case 3:
            AddUnique(_cookieGroups3, prefab);
            break;
        case 4:
            AddUnique(_defaultChangesCookiesGroups, prefab);
            break;
        case 5:
            AddUnique(_cookieGroups5, prefab);
            break;
        default:
            break;
        }
    }

    std::string genName = "cookie_gen";
    if (InGame::IsMissionMode()) {
        // A mission number without a row keeps the normal supply table.
        if (std::optional<Common::MissionRow> row = Common::MissionRow::Find(InGame::GetMissionNo()))
            genName = row->cookieTable;
    }
    m_extCookieGenBase = &Common::GameExtData::Get(genName);
}

void CookieGenerator::OnUpdate() {
    if (CookieBase* pending = m_AttachCookie.Get()) {
        // Cleared before the copy is made, so the same cookie is not handed over twice.
        m_AttachCookie.Reset();
        Attach(pending, "");
    }
    if (m_AttachCount <= 0) {
        m_GenerateBusy = false;
    } else {
        // The interval runs only while cookies are waiting. After the last one it stays full, so
        // the first cookie of a later request waits one interval, while the first after
        // Initialize() comes at once.
        m_Inter -= KelSystem::FrameDT();
        if (m_Inter <= 0) {
            m_Inter = PlaceInterval;
            // Counts up through the list as the remaining number falls: with 5 names, 5 remaining
            // gives index 0 and 1 remaining gives index 4.
            const int index = static_cast<int>(m_AttachCookieList.size()) - m_AttachCount;
            if (index >= 0) Attach(nullptr, m_AttachCookieList[index]);
            --m_AttachCount;
        }
    }
    if (m_GenerateWait > 0) m_GenerateWait = std::max(m_GenerateWait - KelSystem::FrameDT(), 0.0f);
}

// Returns false, changing nothing, when a normal request comes while cookies are still being
// placed. A random request drops whatever is left of the queue and takes over, and it raises
// neither level nor round, so a change does not use up a supply row.
bool CookieGenerator::Request(bool bRandom, int reqCount) {
    KelDebug::Log("CookieGenerator::Request(" + std::string(bRandom ? "True" : "False") + ")(" +
                  std::to_string(reqCount) + ")");
    if (bRandom) m_AttachCount = 0;
    if (m_AttachCount > 0) return false;
    // The list is made before the level goes up, so the first request after Initialize() reads row
    // 0.
    MakeAttachList(bRandom, reqCount);
    m_GenerateBusy = true;
    m_AttachCount = static_cast<int>(m_AttachCookieList.size());
    m_GenerateWait = RequestHoldOff;
    if (bRandom) return true;
    // With a threshold of 1, each accepted normal request moves on by one level.
    if (++m_LevelUpCount >= 1) {
        ++m_Level;
        m_LevelUpCount = 0;
    }
    ++m_Round;
    if (const char* applaud = ApplaudOfRound(m_Round)) InGame::PlayApplaud(applaud);
    return true;
}

// Leaves the list empty when the table is missing or has no rows; the request is then still
// accepted but places nothing.
void CookieGenerator::MakeAttachList(bool bRandom, int reqCount) {
    m_AttachCookieList.clear();
    const Common::GameExtTable* table = m_extCookieGenBase;
    if (!table || table->GetRowCount() == 0) return;
    if (bRandom) {
        for (int i = 0; i < reqCount; ++i)
            m_AttachCookieList.push_back(CookieChangeCheck());
        return;
    }
    uint32_t row = static_cast<uint32_t>(std::max(m_Level, 0));
    // With 20 rows, level 25 reads row 19 again in a normal game, so the supply goes on without
    // end.
    if (row >= table->GetRowCount()) {
        if (InGame::IsMissionMode()) return; // a mission's supply ends with its last row
        row = table->GetRowCount() - 1;
    }
    for (uint32_t j = 1; j <= table->GetColumnCount(); ++j) {
        char column[32];
        // Columns are numbered from 1 with two digits, as in "cookie_01". Empty cells are skipped,
        // so rows can supply different numbers of cookies.
        std::snprintf(column, sizeof column, "cookie_%02u", j);
        const std::string cell = table->GetStr(column, row);
        if (!cell.empty()) m_AttachCookieList.push_back(RandomCookieCheck(cell));
    }
    if (m_AttachCookieList.empty()) m_AttachCookieList.push_back(DefaultCookie);
}

// Maps r, from 0 to 1, to an index below n, or -1 when there is nothing to pick. The extra half
// gives the last entry a wider share: with n = 3, r = 0.9 gives 3.15, cut to 3 and clamped to 2.
int CookieGenerator::RandomIndex(float r, int n) {
    if (n <= 0) return -1;
    const int index = static_cast<int>(r * (static_cast<float>(n) + 0.5f));
    return std::clamp(index, 0, n - 1);
}

std::string CookieGenerator::RandomPick(const std::vector<std::string>& list) {
    const int index = RandomIndex(eng::Random::Value(), static_cast<int>(list.size()));
    // An empty list yields an empty name, which AttachNew() later turns into the default cookie,
    // so the queue keeps its length.
    return index < 0 ? std::string() : list[static_cast<size_t>(index)];
}

// Turns a table cell into a cookie name. A group marker is replaced by a random member, with
// "Cookie4" drawing from the whole catalogue and not from group 4; any other text is taken as the
// name itself.
std::string CookieGenerator::RandomCookieCheck(const std::string& st) {
    const std::vector<std::string>* list = nullptr;
    if (st == "Cookie1")
        list = &_cookieGroups1;
    else if (st == "Cookie2")
        list = &_cookieGroups2;
    else if (st == "Cookie3")
        list = &_cookieGroups3;
    else if (st == "Cookie4")
        list = &_allCookies;
    else if (st == "Cookie5")
        list = &_cookieGroups5;
    if (!list) return st;
    if (list->empty()) KelDebug::LogW("CookieGenerator: no cookie in the catalogue for " + st);
    return RandomPick(*list);
}

std::string CookieGenerator::CookieChangeCheck() {
    if (_defaultChangesCookiesGroups.empty())
        KelDebug::LogW("CookieGenerator: no cookie in the catalogue's change group");
    return RandomPick(_defaultChangesCookiesGroups);
}

// Only remembers the cookie; the copy is made in the next OnUpdate(). There is room for one, so a
// second call before then replaces the first, and null clears it.
void CookieGenerator::AttachCookie(CookieBase* cookie) {
    m_AttachCookie = cookie ? cookie->GetHandle<CookieBase>() : eng::Handle<CookieBase>();
}

const std::vector<std::string>& CookieGenerator::GetGroup(int group) {
    // The result is a reference, so an unknown group needs an empty list that outlives the call.
    static const std::vector<std::string> s_none;
    switch (group) {
    case 1:
        return _cookieGroups1;
    case 2:
        return _cookieGroups2;
    case 3:
        return _cookieGroups3;
    case 4:
        return _defaultChangesCookiesGroups;
    case 5:
        return _cookieGroups5;
    default:
        return s_none;
    }
}

eng::SceneObject* CookieGenerator::Attach(CookieBase* cookieBase, const std::string& cookieName) {
    return cookieBase ? AttachCopy(*cookieBase) : AttachNew(cookieName);
}

// Replaces a box cookie by a new object from the same template. The original is destroyed even
// when the copy fails, so a released cookie does not linger in the box.
eng::SceneObject* CookieGenerator::AttachCopy(CookieBase& cookieBase) {
    eng::SceneObject& old = cookieBase.Object();
    const std::string name = old.Name();
    auto tmpl = KelResource::GetObject(name);
    eng::SceneObject* copy = tmpl ? tmpl->Instantiate(nullptr) : nullptr;
    if (!copy) {
        KelDebug::LogE("CookieGenerator: cannot copy the cookie " + name + " onto the play field");
        eng::Engine::Get().Destroy(&old);
        return nullptr;
    }
    copy->SetName(name);
    copy->GetTransform().SetLocalPosition({0, 0, 0});

    // The same screen point, seen by the zooming play-field camera.
    const eng::Vec3 world = old.GetTransform().Position();
    eng::Vec3 screen = world;
    if (eng::Camera* main = eng::Camera::Main()) screen = main->WorldToScreenPoint(world);
    eng::Vec3 target = InGameCamera::ScreenToWorld(screen);
    copy->GetTransform().SetPosition({target.x, target.y, -0.02f});
    copy->GetTransform().SetRotation(old.GetTransform().Rotation());
    // The status has to be set before the copy's first frame, as CookieBase::OnFirstFrame() uses
    // it to mark the copy as already attached.
    if (auto* cb = copy->GetComponent<CookieBase>())
        if (cb->GetCookieStatus() != CookieBase::eSTATUS::CalmDown)
            cb->SetStatus(CookieBase::eSTATUS::IN_BASKET);
    InGame::SetLayer(copy);
    // Destroyed last, since the copy's position and rotation are read from it above.
    eng::Engine::Get().Destroy(&old);
    return copy;
}

// Makes a box cookie in the selected skin: "CookieB" with skin 1 becomes "CookieB_2", or stays
// "CookieB" when no such template is registered.
eng::SceneObject* CookieGenerator::AttachNew(const std::string& cookieName) {
    Common::Sound::SE_COOKIE_GEN();
    std::string name = cookieName;
    const int skin = Common::GameData::GetSkinSelect();
    if (skin == 1)
        name += "_2";
    else if (skin == 2)
        name += "_3";
    // An empty name (an empty random group) and unknown skins fall back to the plain cookie.
    if (name != cookieName && !Registered(name)) name = cookieName;
    if (!Registered(name)) name = DefaultCookie;
    auto tmpl = KelResource::GetObject(name);
    eng::SceneObject* cookie = tmpl ? tmpl->Instantiate(nullptr) : nullptr;
    if (!cookie) {
        KelDebug::LogE("CookieGenerator: no cookie template " + name);
        return nullptr;
    }
    // The name matters later: AttachCopy() finds the template by it, and CookieBase splits it into
    // table name and skin.
    cookie->SetName(name);
    cookie->GetTransform().SetLocalPosition({0, 0, 0});

    const int slot = m_AttachPo;
    const float r1 = eng::Random::Value();
    const float r2 = eng::Random::Value();
    m_AttachPo = (m_AttachPo + 1) % 3;
    const float shift = r1 * SlotJitter;
    // In slot 1, r1 = 0.5 and r2 = 0.7 give a shift of 0.15 to the left, so x is -1.35.
    const float x = SlotOffsets[slot] + (r2 > 0.5f ? -shift : shift);
    cookie->GetTransform().SetPosition({x, m_AttachPosY, -0.01f});
    return cookie;
}

} // namespace GM::InGame

ENG_REGISTER_CLASS_STATE(CookieGenerator, &GM::InGame::CookieGenerator::ResetClassState);
