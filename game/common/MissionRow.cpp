/*
 * Copies mission table cells into plain MissionRow values, which stay valid without the table. The
 * searches take a given table or the registered one; an unregistered table has no rows and so
 * yields nothing.
 */
#include "game/common/MissionRow.h"

#include "game/common/GameExtData.h"
#include "game/common/GameExtTable.h"

namespace GM::Common {

MissionRow MissionRow::Read(const GameExtTable& table, uint32_t row) {
    MissionRow r;
    r.missionId = table.GetInt("mission_id", row);
    r.goal = table.GetInt("goal", row);
    r.cookieTable = table.GetStr("cookie_deta", row);
    r.basket = table.GetStr("basket", row);
    r.hintPrefab = table.GetStr("hint_prefab", row);
    r.title = table.GetStr("title", row);
    r.titleEng = table.GetStr("title_eng", row);
    return r;
}

std::optional<MissionRow> MissionRow::Find(const GameExtTable& table, int missionId) {
    // Only the id cell is read until one matches, then the whole row. Without a "mission_id"
    // column each id reads as 0.
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
        if (table.GetInt("mission_id", row) == missionId) return Read(table, row);
    return std::nullopt;
}

std::optional<MissionRow> MissionRow::Find(int missionId) {
    return Find(GameExtData::Get(TableName), missionId);
}

std::vector<MissionRow> MissionRow::All() {
    return GameExtData::Rows<MissionRow>();
}

} // namespace GM::Common
