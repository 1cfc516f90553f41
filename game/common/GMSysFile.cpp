#include "game/common/GMSysFile.h"

#include "engine/core/ClassState.h"
#include "framework/core/KelDebug.h"
#include "game/common/GMSysFileControll.h"

#include <algorithm>

namespace GM::Common {

GMSysFile::ChunkList GMSysFile::m_ChunkList;
std::vector<uint8_t> GMSysFile::m_data;
std::string GMSysFile::m_newestGood;
std::vector<std::string> GMSysFile::m_damaged;
bool GMSysFile::m_cannotSave = false;

void GMSysFile::Initialize() {
    m_ChunkList.clear();
    m_data.clear();
    m_newestGood.clear();
    m_damaged.clear();
    m_cannotSave = false;
    GMSysFileControll::UnLock();
}

void GMSysFile::Set(const std::string& name, const KelEIData& data) {
    if (GMSysFileControll::IsLock()) return;
    for (auto& chunk : m_ChunkList) {
        if (chunk->GetName() == name) {
            chunk->Set(name, data);
            return;
        }
    }
    m_ChunkList.push_back(std::make_unique<GMFileIChunk>());
    m_ChunkList.back()->Set(name, data);
}

KelEIData* GMSysFile::Get(const std::string& name) {
    for (auto& chunk : m_ChunkList)
        if (chunk->GetName() == name) return &chunk->Get();
    return nullptr;
}

std::array<GMSysFile::IndexData, KelGenerations::Count> GMSysFile::GetLastFileIdx() {
    return KelGenerations::Order(_FNAME_BASE);
}

std::vector<uint8_t> GMSysFile::MakeImage(const ChunkList& chunks) {
    std::vector<std::span<const uint8_t>> parts;
    for (const auto& chunk : chunks)
        parts.emplace_back(chunk->GetArray());
    return KelGenerations::MakeImage(_MAGICNO, parts);
}

GMSysFile::Decoded GMSysFile::DecodeImage(std::span<const uint8_t> image) {
    Decoded out;
    switch (KelGenerations::CheckHeader(image, _MAGICNO)) {
    case KelGenerations::Header::BadMagic:
        out.status = Decoded::Status::BadMagic;
        return out;
    case KelGenerations::Header::BadLength:
        out.status = Decoded::Status::BadLength;
        return out;
    default:
        break;
    }
    int32_t count = KelEData::GetByteArrayInt(image, 12);
    size_t pos = KelGenerations::HeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        auto chunk = std::make_unique<GMFileIChunk>();
        int32_t length = chunk->SetArray(image, pos);
        if (length <= 0) {
            out.status = Decoded::Status::BadChunk;
            out.badChunk = i;
            out.offset = pos;
            out.chunks.clear();
            return out;
        }
        if (!chunk->SumOk()) {
            // A value that does not match its own sum is damage, however well it is framed.
            out.status = Decoded::Status::BadSum;
            out.badChunk = i;
            out.offset = pos;
            out.badName = chunk->GetName();
            out.chunks.clear();
            return out;
        }
        out.chunks.push_back(std::move(chunk));
        pos += static_cast<size_t>(length);
    }
    return out;
}

bool GMSysFile::Save(bool dataMake) {
    if (GMSysFileControll::IsLock()) return false;
    GMSysFileControll::Lock();
    bool saved = true;
    if (!m_ChunkList.empty()) {
        if (dataMake) m_data = MakeImage(m_ChunkList);
        if (!m_data.empty()) {
            std::string name =
                KelGenerations::WriteOldest(_FNAME_BASE, m_data, m_newestGood, m_damaged,
                                            [](const std::string& slot, KelGenerations::Result why) {
                                                if (why == KelGenerations::Result::OpenFailed)
                                                    KelDebug::LogE("WriteOpen Error (" + slot + ")");
                                                else
                                                    KelDebug::LogE("Write Error (" + slot + ")");
                                            });
            saved = !name.empty();
            if (saved) {
                KelDebug::Log("Write file (" + name + ")" + std::to_string(m_data.size()));
                m_newestGood = name;
                std::erase(m_damaged, name);
            } else if (!m_cannotSave) {
                KelDebug::LogE("Progress cannot be saved: no generation of " + std::string(_FNAME_BASE) +
                               " could be written");
            }
            m_cannotSave = !saved;
        }
    }
    GMSysFileControll::UnLock();
    return saved;
}

void GMSysFile::Load() {
    if (GMSysFileControll::IsLock()) return;
    auto order = GetLastFileIdx();
    if (std::all_of(order.begin(), order.end(), [](const IndexData& d) { return d.td == 0; })) return;

    GMSysFileControll::Lock();
    bool loaded = false;
    std::vector<std::string> passedOver;
    auto passOver = [&passedOver](const std::string& name, const std::string& why) {
        KelDebug::LogW(why);
        passedOver.push_back(name);
    };
    for (int p = KelGenerations::Count - 1; p >= 0 && !loaded; --p) {
        const std::string& name = order[p].FileName;
        std::vector<uint8_t> bytes;
        KelGenerations::Result read = KelGenerations::ReadWhole(name, bytes);
        if (read == KelGenerations::Result::OpenFailed) {
            passOver(name, "ReadOpen Error (" + name + ")");
            continue;
        }
        if (read != KelGenerations::Result::Ok) {
            passOver(name, "Read Error (" + name + ")");
            continue;
        }
        KelDebug::Log("Read file (" + name + ")" + std::to_string(bytes.size()));
        Decoded decoded = DecodeImage(bytes);
        if (decoded.status == Decoded::Status::BadMagic || decoded.status == Decoded::Status::BadLength) {
            passOver(name, "Magic Error (" + name + ")");
            continue;
        }
        if (decoded.status == Decoded::Status::BadSum) {
            passOver(name, "Sum Error (" + name + ") " + decoded.badName);
            continue;
        }
        if (decoded.status != Decoded::Status::Ok) {
            // Nothing of a half-decoded generation may reach the list (or, through the saves below,
            // the backups): the next generation starts from a clean slate.
            passOver(name, "Data Decord Error (" + name + ")");
            continue;
        }
        for (auto& chunk : decoded.chunks)
            m_ChunkList.push_back(std::move(chunk));
        m_newestGood = name;
        // Newer generations that did not load are the first to be replaced by the good image.
        m_damaged = passedOver;
        loaded = true;
    }
    GMSysFileControll::UnLock();

    // Spread what was loaded over the three older generations. Only after a good load: otherwise
    // the saves would overwrite backups that might still be readable another time. A disk that
    // refuses one write is not asked twice more.
    if (loaded && Save(true) && Save(false)) Save(false);
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GMSysFile, &GM::Common::GMSysFile::Initialize);
