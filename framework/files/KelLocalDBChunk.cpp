/*
 * Packs one named value into a self-describing byte chunk and reads such a chunk back out of a
 * larger buffer. Both Set overloads go through Encode, which lays out the bytes, while SetArray
 * checks and decodes them. Each path replaces name, bytes, size and both typed values together, so
 * they describe the same entry.
 */
#include "framework/files/KelLocalDBChunk.h"

void KelLocalDBChunk::Encode(const std::string& name, const KelEData& data) {
    std::vector<uint8_t> value = data.GetArray();
    m_Data.assign(HeaderSize, 0);
    KelEData::SetByteArrayInt(_ID, m_Data, 0);
    KelEData::SetByteArrayInt(static_cast<int32_t>(data.EDataType()), m_Data, 4);
    // A 3-byte name and a 10-byte value give length 16 + 3 + 10 = 29 and value offset 19, which
    // also marks where the name ends.
    KelEData::SetByteArrayInt(static_cast<int32_t>(HeaderSize + name.size() + value.size()), m_Data, 8);
    KelEData::SetByteArrayInt(static_cast<int32_t>(HeaderSize + name.size()), m_Data, 12);
    m_Data.insert(m_Data.end(), name.begin(), name.end());
    m_Data.insert(m_Data.end(), value.begin(), value.end());
    m_DataSize = static_cast<int32_t>(m_Data.size());
    m_Name = name;
}

void KelLocalDBChunk::Set(const std::string& name, const KelEIData& data) {
    Encode(name, data);
    _eiData = data;
    _esData = KelESData();
}

void KelLocalDBChunk::Set(const std::string& name, const KelESData& data) {
    Encode(name, data);
    _esData = data;
    _eiData = KelEIData();
}

int32_t KelLocalDBChunk::SetArray(std::span<const uint8_t> bArray, size_t idx) {
    // Testing idx first keeps the subtraction from wrapping.
    if (idx > bArray.size() || bArray.size() - idx < HeaderSize ||
        KelEData::GetByteArrayInt(bArray, idx) != _ID)
        return 0;
    int32_t type = KelEData::GetByteArrayInt(bArray, idx + 4);
    int32_t length = KelEData::GetByteArrayInt(bArray, idx + 8);
    int32_t valueOffset = KelEData::GetByteArrayInt(bArray, idx + 12);
    // The signed lower bound goes first, so a negative length never reaches the cast to size_t.
    if (length < static_cast<int32_t>(HeaderSize) || static_cast<size_t>(length) > bArray.size() - idx ||
        valueOffset < static_cast<int32_t>(HeaderSize) || valueOffset > length)
        return 0;
    auto chunk = bArray.subspan(idx, static_cast<size_t>(length));
    auto valueBytes = chunk.subspan(static_cast<size_t>(valueOffset));
    // A value of a known type must be framed whole; a bad sum is let through.
    if ((type == 0 || type == 1) && !KelEData::FramesStoredForm(valueBytes)) return 0;
    // Decoding goes into locals, so every return of 0 leaves the chunk as it was. An unknown type
    // leaves both values empty but keeps its bytes.
    KelEIData number;
    KelESData text;
    if (type == 0)
        number.SetArray(valueBytes);
    else if (type == 1)
        text.SetArray(valueBytes);
    _eiData = number;
    _esData = text;
    m_Data.assign(chunk.begin(), chunk.end());
    m_DataSize = length;
    m_Name.assign(chunk.begin() + HeaderSize, chunk.begin() + valueOffset);
    return length;
}

// A whole copy: a copy without its name would be appended to, not replaced, by a later Set of
// that name, and a reload would then read the older value first.
void KelLocalDBChunk::Copy(const KelLocalDBChunk& chk) {
    m_Data = chk.m_Data;
    m_DataSize = chk.m_DataSize;
    m_Name = chk.m_Name;
    _eiData = chk._eiData;
    _esData = chk._esData;
}
