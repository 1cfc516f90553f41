/*
 * A list of named chunks kept in memory and saved as one image into a ring of generation files.
 * Set and SetS change chunks, Save encodes the list and writes it to an old generation, and Load
 * takes the newest generation that decodes. The name of the last generation written or loaded is
 * remembered so that the next save does not overwrite it. A shared lock makes Set, SetS, Save and
 * Load do nothing while it is held.
 */
#include "framework/files/KelLocalDB.h"

#include "framework/files/KelFile.h"
#include "framework/files/KelLocalDBControl.h"

#include <algorithm>

KelLocalDB::KelLocalDB(std::string fileName, int32_t)
    : _fileNameBase(std::move(fileName)), _magicNo(_MAGIC_NO) {}

KelLocalDBChunk* KelLocalDB::Find(const std::string& name) {
    for (auto& chunk : m_ChunkList)
        if (chunk->GetName() == name) return chunk.get();
    return nullptr;
}

template <class Value> void KelLocalDB::Put(const std::string& name, const Value& data) {
    // A change made while the lock is held is dropped, and the caller is not told.
    if (KelLocalDBControl::IsLock()) return;
    KelLocalDBChunk* chunk = Find(name);
    if (!chunk) chunk = m_ChunkList.emplace_back(std::make_unique<KelLocalDBChunk>()).get();
    chunk->Set(name, data);
}

void KelLocalDB::Set(const std::string& name, const KelEIData& data) {
    Put(name, data);
}
void KelLocalDB::SetS(const std::string& name, const KelESData& data) {
    Put(name, data);
}

KelEIData* KelLocalDB::Get(const std::string& name) {
    KelLocalDBChunk* chunk = Find(name);
    return chunk ? &chunk->Get() : nullptr;
}

KelESData* KelLocalDB::GetS(const std::string& name) {
    KelLocalDBChunk* chunk = Find(name);
    return chunk ? &chunk->GetS() : nullptr;
}

void KelLocalDB::Copy(const KelLocalDB& gs) {
    // Copying onto itself would clear the source before it is read.
    if (&gs == this) return;
    m_ChunkList.clear();
    for (const auto& chunk : gs.m_ChunkList)
        m_ChunkList.emplace_back(std::make_unique<KelLocalDBChunk>())->Copy(*chunk);
}

bool KelLocalDB::IsExist() const {
    for (int i = 0; i < KelGenerations::Count; ++i)
        if (KelFile::IsExist(KelGenerations::FileName(_fileNameBase, i))) return true;
    return false;
}

void KelLocalDB::CreateIndexData() {
    _indexes = KelGenerations::Order(_fileNameBase);
    // Order returns the slots by age; sorting by number makes _indexes[i] describe generation i.
    std::sort(_indexes.begin(), _indexes.end(),
              [](const IndexData& a, const IndexData& b) { return a.idx < b.idx; });
}

std::array<KelLocalDB::IndexData, KelGenerations::Count> KelLocalDB::GetLastFileIdx() {
    // Refreshes _indexes as a side effect, while the returned array stays in age order with the
    // newest last.
    CreateIndexData();
    return KelGenerations::Order(_fileNameBase);
}

std::vector<uint8_t> KelLocalDB::MakeImage() const {
    std::vector<std::span<const uint8_t>> parts;
    for (const auto& chunk : m_ChunkList)
        parts.emplace_back(chunk->GetArray());
    return KelGenerations::MakeImage(_MAGIC_NO, parts);
}

// Chunks are decoded into a local list, so a failure halfway leaves the caller's list untouched.
bool KelLocalDB::DecodeImage(std::span<const uint8_t> image, ChunkList& out) {
    if (KelGenerations::CheckHeader(image, _MAGIC_NO) != KelGenerations::Header::Ok) return false;
    int32_t count = KelEData::GetByteArrayInt(image, 12);
    ChunkList decoded;
    // Each chunk reports the bytes it used, which gives the start of the next: lengths 20 and 30
    // move the position from 16 to 36 to 66.
    size_t pos = KelGenerations::HeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        auto chunk = std::make_unique<KelLocalDBChunk>();
        int32_t length = chunk->SetArray(image, pos);
        if (length <= 0) return false;
        decoded.push_back(std::move(chunk));
        pos += static_cast<size_t>(length);
    }
    out = std::move(decoded);
    return true;
}

// With dataMake false the image of an earlier save is written again without encoding the chunks.
// An empty list or an empty image writes nothing and still counts as saved.
bool KelLocalDB::Save(bool dataMake) {
    if (KelLocalDBControl::IsLock()) return false;
    KelLocalDBControl::Lock();
    CreateIndexData();
    bool saved = true;
    if (!m_ChunkList.empty()) {
        if (dataMake) m_data = MakeImage();
        if (!m_data.empty()) {
            std::string written =
                KelGenerations::WriteOldest(_fileNameBase, m_data, m_newestGood, {}, nullptr);
            saved = !written.empty();
            // A failed save leaves the earlier name in place, so that generation stays protected
            // on the next try.
            if (saved) m_newestGood = written;
        }
    }
    KelLocalDBControl::UnLock();
    return saved;
}

void KelLocalDB::Load() {
    if (KelLocalDBControl::IsLock() || !IsExist()) return;
    auto order = GetLastFileIdx();
    KelLocalDBControl::Lock();
    bool loaded = false;
    // From newest to oldest, stopping at the first that decodes; missing or unreadable generations
    // are passed over.
    for (int p = KelGenerations::Count - 1; p >= 0 && !loaded; --p) {
        std::vector<uint8_t> bytes;
        if (KelGenerations::ReadWhole(order[p].FileName, bytes) != KelGenerations::Result::Ok) continue;
        // Only a generation that decodes whole replaces the list; a bad one leaves it as it was.
        loaded = DecodeImage(bytes, m_ChunkList);
        if (loaded) m_newestGood = order[p].FileName;
    }
    // The lock must be released before the saves below, since Save refuses while it is held. If
    // generation 3 was loaded and 0 is the oldest, the three saves go to 0, 1 and 2 when each
    // write succeeds, so all four then hold the loaded data.
    KelLocalDBControl::UnLock();
    // A disk that refuses one write is not asked twice more.
    if (loaded && Save(true) && Save(false)) Save(false);
}
