#pragma once

#include "game/common/GameExtTable.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// The registry of data tables by name. Tables live for the whole run; a name that was never
// registered finds the empty table, never null.
class GameExtData {
public:
    // No data registers nothing and gives the empty table. A second table of a name is kept too,
    // but lookups find the first. A table that does not hold together is logged and kept empty.
    static const GameExtTable& CreateGameExtTable(const std::string& name, std::span<const uint8_t> data);
    static const GameExtTable& Get(const std::string& name);
    // Every row of the registered table Row::TableName, typed by Row::Read, in table order.
    template <class Row> static std::vector<Row> Rows() {
        const GameExtTable& table = Get(Row::TableName);
        std::vector<Row> rows;
        for (uint32_t row = 0; row < table.GetRowCount(); ++row)
            rows.push_back(Row::Read(table, row));
        return rows;
    }
    void Init() {}
    // Forgets every table (tests; earlier references then dangle).
    static void ClearForTest() { m_ExtList.clear(); }

private:
    static std::vector<std::unique_ptr<GameExtTable>> m_ExtList;
    static GameExtTable m_DammyExt;
};

} // namespace GM::Common
