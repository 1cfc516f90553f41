#pragma once

#include "game/common/GameExtTableColumn.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// A named data table read from a packaged ".bytes" file: two header integers, then tagged items
// (column count, row count, then per column its name, its type and one cell per row). Tags and
// header are little-endian; each payload is a masked value's bytes.
class GameExtTable {
public:
    struct PackTag {
        uint16_t m_Type = 0; // 0 integer, 1 string
        uint16_t m_Size = 0; // payload length
        uint16_t m_Key = 0;
        uint16_t m_Sum = 0;
    };
    static constexpr size_t HeaderSize = 8;
    static constexpr size_t TagSize = 8;

    explicit GameExtTable(std::string name);

    const std::string& GetName() const { return m_Name; }
    uint32_t GetColumnCount() const { return static_cast<uint32_t>(m_Column.size()); }
    uint32_t GetRowCount() const { return static_cast<uint32_t>(m_RowCount); }

    // The column of that name; a name the table lacks logs one error (once per name) and gives an
    // empty column, whose cells read as 0 and "". The empty table of an unregistered name is silent.
    const GameExtTableColumn& GetColumn(const std::string& name) const;
    bool HasColumn(const std::string& name) const;
    int32_t GetInt(const std::string& name, uint32_t row) const { return GetColumn(name).GetInt(row); }
    const KelEIData& GetEIData(const std::string& name, uint32_t row) const {
        return GetColumn(name).GetEIData(row);
    }
    std::string GetStr(const std::string& name, uint32_t row) const { return GetColumn(name).GetStr(row); }
    const KelESData& GetESData(const std::string& name, uint32_t row) const {
        return GetColumn(name).GetESData(row);
    }
    const std::vector<GameExtTableColumn>& Columns() const { return m_Column; }

    static int32_t GetInt(std::span<const uint8_t> data, size_t idx);     // 0 past the end
    static uint16_t GetUShort(std::span<const uint8_t> data, size_t idx); // 0 past the end
    size_t GetPackTag(std::span<const uint8_t> data, size_t idx);

    // Reads the table. The sizes in the tags are trusted only as far as the data goes: a table
    // that runs out ends where its data does. False when the table does not hold together (see
    // Problem); what could be read stays readable.
    bool MakeTable(std::span<const uint8_t> data);
    // Why the last MakeTable found the table broken: cut short, a count beyond the data, a column
    // type other than integer or string, a cell whose bytes do not match its sum, bytes after the
    // last cell. Empty for a whole table.
    const std::string& Problem() const { return m_Problem; }
    // Forgets every column and row (a refused table reads as an empty one).
    void Clear();

private:
    std::string m_Name;
    int32_t m_RowCount = 0;
    std::vector<GameExtTableColumn> m_Column;
    GameExtTableColumn m_DmColumn{0, 0};
    PackTag m_PackTag;
    std::string m_Problem;
    mutable std::set<std::string, std::less<>> m_reportedMissing; // missing column names already logged
};

} // namespace GM::Common
