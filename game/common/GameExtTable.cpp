/*
 * Turns a packed byte block into named columns and answers cell lookups by column name. MakeTable
 * walks the block once, leaving each tag in m_PackTag, from which the payload reads take size, key
 * and sum. The first problem met is kept as text, and reading goes on while whole tags are left.
 * Lookups scan the columns and fall back to an empty one.
 */
#include "game/common/GameExtTable.h"

#include "framework/core/KelDebug.h"

#include <algorithm>

namespace GM::Common {

GameExtTable::GameExtTable(std::string name) : m_Name(std::move(name)) {}

// The first of two equal names wins. A reference into the columns ends with the next MakeTable or
// Clear, while the empty column lives as long as the table.
const GameExtTableColumn& GameExtTable::GetColumn(const std::string& name) const {
    if (m_Name.empty()) return m_DmColumn;
    for (const GameExtTableColumn& column : m_Column)
        if (column.GetName() == name) return column;
    if (m_reportedMissing.insert(name).second)
        KelDebug::LogE("table \"" + m_Name + "\" has no column \"" + name +
                       "\"; its cells read as 0 and \"\"");
    return m_DmColumn;
}

bool GameExtTable::HasColumn(const std::string& name) const {
    return std::any_of(m_Column.begin(), m_Column.end(),
                       [&](const GameExtTableColumn& column) { return column.GetName() == name; });
}

int32_t GameExtTable::GetInt(std::span<const uint8_t> data, size_t idx) {
    // The first test keeps the subtraction from wrapping round. With 10 bytes, idx 6 still reads
    // and idx 7 gives 0.
    if (idx > data.size() || data.size() - idx < 4) return 0;
    // The top byte is widened to unsigned first, because 0x80 shifted by 24 as an int would run
    // into the sign bit. Bytes FF FF FF FF give -1.
    return static_cast<int32_t>(data[idx] | (data[idx + 1] << 8) | (data[idx + 2] << 16) |
                                (static_cast<uint32_t>(data[idx + 3]) << 24));
}

uint16_t GameExtTable::GetUShort(std::span<const uint8_t> data, size_t idx) {
    if (idx > data.size() || data.size() - idx < 2) return 0;
    return static_cast<uint16_t>(data[idx] | (data[idx + 1] << 8));
}

// Overwrites the one tag the table holds and returns where its payload starts. Fields past the end
// come out as 0, so MakeTable tests the space first.
size_t GameExtTable::GetPackTag(std::span<const uint8_t> data, size_t idx) {
    m_PackTag.m_Type = GetUShort(data, idx);
    m_PackTag.m_Size = GetUShort(data, idx + 2);
    m_PackTag.m_Key = GetUShort(data, idx + 4);
    m_PackTag.m_Sum = GetUShort(data, idx + 6);
    return idx + TagSize;
}

// The name and the problem text stay, so a refused table can still say why.
void GameExtTable::Clear() {
    m_Column.clear();
    m_RowCount = 0;
    m_reportedMissing.clear();
}

bool GameExtTable::MakeTable(std::span<const uint8_t> data) {
    Clear();
    m_Problem.clear();
    KelEIData number;
    KelESData text;
    size_t pos = HeaderSize;
    auto left = [&] { return pos < data.size() ? data.size() - pos : 0; };
    auto fail = [&](const std::string& why) {
        if (m_Problem.empty()) m_Problem = why + " (at byte " + std::to_string(pos) + ")";
        return false;
    };
    // Reads one tag and checks its payload against the data and its sum; false when no whole tag
    // is left, which ends the table.
    auto tag = [&](const char* what) {
        if (left() < TagSize) return fail(std::string("cut short before ") + what);
        pos = GetPackTag(data, pos);
        // A payload cut short still counts as a tag. The caller then moves pos past the end,
        // left() gives 0 and the next tag call ends the table.
        if (left() < m_PackTag.m_Size) {
            fail(std::string("cut short in ") + what);
            return true; // the reads below take only what is there
        }
        // The payload is summed as stored, kept to 16 bits: bytes 200 and 100 need an m_Sum of
        // 300. A mismatch is noted, yet the payload is still read.
        uint32_t sum = 0;
        for (size_t i = 0; i < m_PackTag.m_Size; ++i)
            sum += data[pos + i];
        if ((sum & 0xFFFF) != m_PackTag.m_Sum)
            fail(std::string("bytes of ") + what + " do not match their sum");
        return true;
    };
    auto readInt = [&](int32_t& out) {
        number.Set(data, pos, m_PackTag.m_Size, m_PackTag.m_Key, m_PackTag.m_Sum);
        out = number.Get();
    };

    int32_t columnCount = 0;
    if (data.size() < HeaderSize) return fail("shorter than the header");
    if (!tag("the column count")) return false;
    if (m_PackTag.m_Type == 0) {
        readInt(columnCount);
        pos += m_PackTag.m_Size;
    }
    if (!tag("the row count")) return false;
    if (m_PackTag.m_Type == 0) {
        readInt(m_RowCount);
        pos += m_PackTag.m_Size;
    }
    if (columnCount < 0 || m_RowCount < 0) fail("a negative count");
    // Every cell needs a tag of its own, so no more rows than tags could fit in what is left:
    // a lying count cannot make the reader allocate more than the data could ever fill.
    int64_t fits = static_cast<int64_t>(left() / TagSize);
    // With 80 bytes left fits is 10, so a row count of 1000 is noted as a problem and cut to 10.
    if (m_RowCount > fits) fail("a row count of " + std::to_string(m_RowCount) + " beyond the data");
    m_RowCount = static_cast<int32_t>(std::clamp<int64_t>(m_RowCount, 0, fits));

    // columnCount needs no clamp: each column takes at least two tags, and the loop returns once
    // no whole tag is left.
    for (int32_t c = 0; c < columnCount; ++c) {
        if (!tag("a column name")) return false;
        std::string name;
        if (m_PackTag.m_Type == 1) {
            text.Set(data, pos, m_PackTag.m_Size, m_PackTag.m_Key, m_PackTag.m_Sum);
            name = text.Get();
        }
        pos += m_PackTag.m_Size;
        if (!tag("a column type")) return false;
        int32_t type = 0;
        if (m_PackTag.m_Type == 0) readInt(type);
        pos += m_PackTag.m_Size;
        // A column of another type, say 2, is kept but given no cells. Its payloads are still
        // stepped over, so the next column starts at the right byte.
        if (type != 0 && type != 1) fail("column \"" + name + "\" of type " + std::to_string(type));

        m_Column.emplace_back(type, m_RowCount);
        GameExtTableColumn& column = m_Column.back();
        column.SetName(name);
        for (int32_t r = 0; r < m_RowCount; ++r) {
            std::string cellName = "column \"" + name + "\" row " + std::to_string(r);
            if (!tag(cellName.c_str())) return false;
            // Cells are read by the column's type, whatever their own tag says.
            if (type == 0) {
                KelEIData cell;
                cell.Set(data, pos, m_PackTag.m_Size, m_PackTag.m_Key, m_PackTag.m_Sum);
                column.Add(cell);
            } else if (type == 1) {
                KelESData cell;
                cell.Set(data, pos, m_PackTag.m_Size, m_PackTag.m_Key, m_PackTag.m_Sum);
                column.Add(cell);
            }
            pos += m_PackTag.m_Size;
        }
    }
    if (pos < data.size()) fail(std::to_string(data.size() - pos) + " bytes after the last cell");
    return m_Problem.empty();
}

} // namespace GM::Common
