/*
 * Allocates one of two cell arrays by the column's type, fills it from row 0 through Add, and
 * answers reads that miss with a default member.
 */
#include "game/common/GameExtTableColumn.h"

namespace GM::Common {

GameExtTableColumn::GameExtTableColumn(int32_t type, int32_t rown)
    : m_Type(type), m_RowCount(rown < 0 ? 0 : rown) {
    if (m_RowCount <= 0) return;
    if (m_Type == 0)
        m_iData.resize(static_cast<size_t>(m_RowCount));
    else
        m_sData.resize(static_cast<size_t>(m_RowCount));
}

// The bound is this array's own size, so a value of the other type or beyond the last row is
// dropped and m_Add stays put.
void GameExtTableColumn::Add(const KelEIData& value) {
    if (static_cast<size_t>(m_Add) < m_iData.size()) m_iData[static_cast<size_t>(m_Add++)] = value;
}

void GameExtTableColumn::Add(const KelESData& value) {
    if (static_cast<size_t>(m_Add) < m_sData.size()) m_sData[static_cast<size_t>(m_Add++)] = value;
}

const KelEIData& GameExtTableColumn::GetEIData(uint32_t n) const {
    return n < m_iData.size() ? m_iData[n] : m_dmIData;
}

const KelESData& GameExtTableColumn::GetESData(uint32_t n) const {
    return n < m_sData.size() ? m_sData[n] : m_dmSData;
}

} // namespace GM::Common
