#pragma once

#include "framework/files/KelEIData.h"
#include "framework/files/KelESData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GM::Common {

// One named column of a data table; its cells stay masked until read.
class GameExtTableColumn {
public:
    GameExtTableColumn(int32_t type, int32_t rown);

    void Add(const KelEIData& value);
    void Add(const KelESData& value);

    // Rows outside the column, and reads of the other type, give 0, "" or the empty values.
    int32_t GetInt(uint32_t n) const { return GetEIData(n).Get(); }
    std::string GetStr(uint32_t n) const { return GetESData(n).Get(); }
    const KelEIData& GetEIData(uint32_t n) const;
    const KelESData& GetESData(uint32_t n) const;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int32_t GetType() const { return m_Type; }
    int32_t GetRowCount() const { return m_RowCount; }

private:
    std::string m_Name;
    int32_t m_Type;
    int32_t m_RowCount;
    int32_t m_Add = 0; // cells appended so far
    std::vector<KelEIData> m_iData;
    std::vector<KelESData> m_sData; // any non-integer type gets this array
    KelEIData m_dmIData;
    KelESData m_dmSData;
};

} // namespace GM::Common
