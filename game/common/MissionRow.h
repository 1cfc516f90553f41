#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GM::Common {

class GameExtTable;

// One row of the "mission_data" table: a mission's number, its goal, the table its cookies come
// from, its basket, its hint and its title.
struct MissionRow {
    static constexpr const char* TableName = "mission_data";

    int missionId = 0;
    int goal = 0;            // cookies to stack
    std::string cookieTable; // "cookie_deta": the cookie generator table of the mission
    std::string basket;      // the basket template; "" for the default one
    std::string hintPrefab;  // "hint_prefab"
    std::string title;       // the mission's idea in a few words ("title"), and in English ("title_eng")
    std::string titleEng;

    // Row `row` of `table`, read by column name (a column the table lacks is logged once).
    static MissionRow Read(const GameExtTable& table, uint32_t row);
    // The first row of `table` with this mission number, or nothing.
    static std::optional<MissionRow> Find(const GameExtTable& table, int missionId);
    // The same in the registered "mission_data" table.
    static std::optional<MissionRow> Find(int missionId);
    // Every row of the registered "mission_data" table, in table order.
    static std::vector<MissionRow> All();
};

} // namespace GM::Common
