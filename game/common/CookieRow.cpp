/*
 * Fills CookieRow values from the cookie catalogue by column name; Find and All go to the
 * registered table, and Find passes its match to Read.
 */
#include "game/common/CookieRow.h"

#include "game/common/GameExtData.h"
#include "game/common/GameExtTable.h"

namespace GM::Common {

CookieRow CookieRow::Read(const GameExtTable& table, uint32_t row) {
    CookieRow r;
    r.prefab = table.GetStr("prefab", row);
    r.type = table.GetInt("type", row);
    r.price = table.GetEIData("price", row);
    r.group = table.GetInt("group", row);
    return r;
}

std::optional<CookieRow> CookieRow::Find(const std::string& prefab) {
    const GameExtTable& table = GameExtData::Get(TableName);
    // The first match wins; a later row with the same prefab is not reached.
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
        if (table.GetStr("prefab", row) == prefab) return Read(table, row);
    return std::nullopt;
}

std::vector<CookieRow> CookieRow::All() {
    return GameExtData::Rows<CookieRow>();
}

} // namespace GM::Common
