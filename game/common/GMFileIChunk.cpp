/*
 * Builds and parses a named value stored as one block of bytes: id at 0, total length at 4, value
 * offset at 8, then the name and the value. The name has no length of its own; it fills the space
 * between the header and the value offset.
 */
#include "game/common/GMFileIChunk.h"

namespace GM::Common {

void GMFileIChunk::Set(const std::string& name, const KelEIData& data) {
    std::vector<uint8_t> value = data.GetArray();
    m_Data.assign(HeaderSize, 0);
    KelEData::SetByteArrayInt(_ID, m_Data, 0);
    KelEData::SetByteArrayInt(static_cast<int32_t>(HeaderSize + name.size() + value.size()), m_Data, 4);
    KelEData::SetByteArrayInt(static_cast<int32_t>(HeaderSize + name.size()), m_Data, 8);
    m_Data.insert(m_Data.end(), name.begin(), name.end());
    m_Data.insert(m_Data.end(), value.begin(), value.end());
    m_DataSize = static_cast<int32_t>(m_Data.size());
    m_Name = name;
    m_SumOk = m_X.SetArray(value);
}

int32_t GMFileIChunk::SetArray(std::span<const uint8_t> bytes, size_t idx) {
    // The index is compared first because the unsigned subtraction would wrap if it lay past the
    // end.
    if (idx > bytes.size() || bytes.size() - idx < HeaderSize || KelEData::GetByteArrayInt(bytes, idx) != _ID)
        return 0;
    int32_t length = KelEData::GetByteArrayInt(bytes, idx + 4);
    int32_t valueOffset = KelEData::GetByteArrayInt(bytes, idx + 8);
    // Ruling out lengths below the header first keeps a negative one from turning huge in the
    // cast.
    if (length < static_cast<int32_t>(HeaderSize) || static_cast<size_t>(length) > bytes.size() - idx ||
        valueOffset < static_cast<int32_t>(HeaderSize) || valueOffset > length)
        return 0;
    auto chunk = bytes.subspan(idx, static_cast<size_t>(length));
    auto valueBytes = chunk.subspan(static_cast<size_t>(valueOffset));
    // A value whose own framing is broken makes the chunk undecodable; a bad sum does not.
    if (!KelEData::FramesStoredForm(valueBytes)) return 0;
    // Decoded into a local, and members change only after the checks above, so a rejected chunk
    // leaves this object as it was.
    KelEIData value;
    bool sumOk = value.SetArray(valueBytes);
    m_Data.assign(chunk.begin(), chunk.end());
    m_DataSize = length;
    m_Name.assign(chunk.begin() + HeaderSize, chunk.begin() + valueOffset);
    m_X = value;
    m_SumOk = sumOk;
    return length;
}

void GMFileIChunk::Copy(const GMFileIChunk& chk) {
    m_Data = chk.m_Data;
    m_DataSize = chk.m_DataSize;
}

} // namespace GM::Common
