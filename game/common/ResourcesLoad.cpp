/*
 * Loads the game's resources in stages, one step per Loading() call, with m_Seq holding the stage.
 * Initialize registers the fixed boot and sound entries; once those are loaded, DataSet builds the
 * boot tables and registers the cookie group from what the cookie and mission rows name. When that
 * group is loaded too, DataSet2 builds the mission sequence tables, and the game record and ads
 * are set up. The order matters, because each stage supplies the names or bytes that the next one
 * uses.
 */
#include "game/common/ResourcesLoad.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "framework/services/KelAd.h"
#include "game/common/CookieRow.h"
#include "game/common/GameData.h"
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace GM::Common {

ENG_REGISTER_COMPONENT_AS(GM::Common::ResourcesLoad, "ResourcesLoad", ResourcesLoad);

namespace {

struct Entry {
    const char* id;
    const char* path;
};

constexpr Entry BootTemplates[] = {
    {"square16", "Resources/Prefabs/square16"},
    {"BG_main", "Resources/Prefabs/Ingame/BG_main"},
    {"BG_mission", "Resources/Prefabs/Mission/BG_mission"},
    {"basket", "Resources/Prefabs/Ingame/basket"},
    {"finger", "Resources/Prefabs/Ingame/finger"},
    {"score_display", "Resources/Prefabs/Ingame/ScoreDisplay"},
    {"out", "Resources/Prefabs/Ingame/Out"},
    {"particle_cp", "Resources/Prefabs/Ingame/Particle_CP"},
};

constexpr Entry BootStreams[] = {
    {"mission_data", "Data/mission_data.bytes"},
    {"cookie_dat", "Data/cookie_data.bytes"},
    {"cookie_gen", "Data/cookie_generator_data.bytes"},
    {"challenge_mission", "Data/challenge_mission_condition.bytes"},
    {"challenge", "Data/challenge_condition.bytes"},
};

// Built in this order from the "BOOT" streams of the same name.
constexpr const char* BootTables[] = {"cookie_gen", "cookie_dat", "mission_data", "challenge_mission",
                                      "challenge"};

// Each name serves both as the resource id and as the file name under Resources/Audio/.
constexpr const char* Sounds[] = {"kibou",    "ukiukilalala", "candybouquet", "luxaeterna1", "kakon",
                                  "enter7",   "mistake",      "button34",     "cdButton",    "nohohon",
                                  "flesh",    "clear",        "botan_b11",    "botan_b17",   "botan_b18",
                                  "rev-kick", "score"};

// Gives a view into the vector that KelResource holds, not a copy, so it must not be used after
// that data goes away. Absent and empty data both come back as an empty span.
std::span<const uint8_t> Bytes(const std::string& group, const std::string& id) {
    const std::vector<uint8_t>* data = KelResource::GetRowData(group, id);
    if (!data || data->empty()) return {};
    return *data;
}

// Registering a name twice would keep the first entry anyway; saying so once keeps the log useful.
void AddCookieTemplate(const std::string& id) {
    if (!KelResource::AddResObjectWithGroup(ResourcesLoad::GroupCookie, id, ResourcesLoad::PrefabFolder + id))
        KelDebug::Log("ResourcesLoad: " + id + " registered already");
}

} // namespace

// Only registers entries; loading starts with the first Loading() call. The cookie group is left
// out because its entries are not known until DataSet has run.
void ResourcesLoad::Initialize() {
    m_Seq = eSEQ::BOOT_LOAD;
    KelResource::AddResObjectFontWithGroup(GroupBoot, "font", "Resources/font/rounded-l-mplus-1c-heavy");
    for (const Entry& e : BootTemplates)
        KelResource::AddResObjectWithGroup(GroupBoot, e.id, e.path);
    for (const Entry& e : BootStreams)
        KelResource::AddResObjectStreamWithGroup(GroupBoot, e.id, e.path);
    for (const char* id : Sounds)
        KelResource::AddResObjectAudioWithGroup(GroupSound, id, std::string("Resources/Audio/") + id);
}

// Returns true while work remains and false once everything is done. The caller has to keep
// polling, since a stage moves on only inside this call; further calls after the end just return
// false.
bool ResourcesLoad::Loading() {
    switch (m_Seq) {
    case eSEQ::BOOT_LOAD:
        KelResource::LoadGroup(GroupBoot);
        KelResource::LoadGroup(GroupSound);
        m_Seq = eSEQ::DATA_SET;
        return true;
    case eSEQ::DATA_SET: {
        // Both polls run every frame: polling is what completes a group's loads.
        const bool bootBusy = KelResource::LoadBusyGroup(GroupBoot);
        const bool soundBusy = KelResource::LoadBusyGroup(GroupSound);
        if (bootBusy || soundBusy) return true;
        // Must come before the cookie group is loaded, as it registers the entries of that group.
        DataSet();
        KelResource::LoadGroup(GroupCookie);
        m_Seq = eSEQ::COOKIE_LOAD;
        return true;
    }
    case eSEQ::COOKIE_LOAD:
        if (KelResource::LoadBusyGroup(GroupCookie)) return true;
        // The mission tables need the streams of the cookie group, so they are built only after
        // its busy check has passed. This last stage does its work and reports the end in the same
        // call.
        DataSet2();
        GameData::Initialize();
        GameData::Load();
        KelAd::Initialize();
        m_Seq = eSEQ::DONE;
        return false;
    case eSEQ::DONE:
        return false;
    }
    return false;
}

void ResourcesLoad::DataSet() {
    for (const char* name : BootTables) {
        std::span<const uint8_t> data = Bytes(GroupBoot, name);
        // Missing data is logged but does not stop the boot: the table is still created from the
        // empty span.
        if (data.empty()) KelDebug::LogE(std::string("ResourcesLoad: no data for table ") + name);
        GameExtData::CreateGameExtTable(name, data);
    }

    for (const CookieRow& cookie : CookieRow::All()) {
        const std::string& prefab = cookie.prefab;
        if (prefab.empty()) continue;
        AddCookieTemplate(prefab);
        // Each cookie prefab brings three templates: "CookieA" registers CookieA, CookieA_2 and
        // CookieA_3, all under PrefabFolder.
        AddCookieTemplate(prefab + "_2");
        AddCookieTemplate(prefab + "_3");
    }

    for (const MissionRow& mission : MissionRow::All()) {
        const std::string& table = mission.cookieTable;
        if (!table.empty())
            KelResource::AddResObjectStreamWithGroup(GroupCookie, table, "Data/" + table + ".bytes");
        // Missions may name the same basket, and one of them may be "basket"; a repeated id is
        // only logged.
        if (!mission.basket.empty()) AddCookieTemplate(mission.basket);
    }
}

void ResourcesLoad::DataSet2() {
    std::vector<std::string> built;
    for (const MissionRow& mission : MissionRow::All()) {
        const std::string& table = mission.cookieTable;
        if (table.empty()) continue;
        // Missions may share a sequence; one table of each name is enough.
        if (std::find(built.begin(), built.end(), table) != built.end()) continue;
        // The bytes come from the cookie group under the same name that DataSet registered, so the
        // table name is also the resource id.
        std::span<const uint8_t> data = Bytes(GroupCookie, table);
        if (data.empty()) {
            KelDebug::LogW("ResourcesLoad: no data for mission table " + table);
            // A table without data is skipped and not added to the built list, so another mission
            // naming it logs the warning again.
            continue;
        }
        GameExtData::CreateGameExtTable(table, data);
        built.push_back(table);
    }
}

} // namespace GM::Common
