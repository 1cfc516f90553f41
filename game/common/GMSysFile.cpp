#include "game/common/GMSysFile.h"

#include "engine/core/ClassState.h"
#include "framework/core/KelDebug.h"
#include "game/common/GMSysFileControll.h"

#include <algorithm>

namespace GM::Common {

GMSysFile::ChunkList GMSysFile::m_ChunkList;
std::vector<uint8_t> GMSysFile::m_data;

void GMSysFile::Initialize() {
    m_ChunkList.clear();
    m_data.clear();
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
        out.chunks.push_back(std::move(chunk));
        pos += static_cast<size_t>(length);
    }
    return out;
}

void GMSysFile::Save(bool dataMake) {
    if (GMSysFileControll::IsLock()) return;
    GMSysFileControll::Lock();
    std::string name = GetLastFileIdx()[0].FileName;
    if (!m_ChunkList.empty()) {
        if (dataMake) m_data = MakeImage(m_ChunkList);
        if (!m_data.empty()) {
            switch (KelGenerations::WriteImage(_FNAME_BASE, name, m_data)) {
            case KelGenerations::Result::Ok:
                KelDebug::Log("Write file (" + name + ")" + std::to_string(m_data.size()));
                break;
            case KelGenerations::Result::OpenFailed:
                KelDebug::LogE("WriteOpen Error (" + name + ")");
                break;
            default:
                KelDebug::LogE("Write Error (" + name + ")");
                break;
            }
        }
    }
    GMSysFileControll::UnLock();
}

void GMSysFile::Load() {
    if (GMSysFileControll::IsLock()) return;
    auto order = GetLastFileIdx();
    if (std::all_of(order.begin(), order.end(), [](const IndexData& d) { return d.td == 0; })) return;

    GMSysFileControll::Lock();
    bool loaded = false;
    for (int p = KelGenerations::Count - 1; p >= 0 && !loaded; --p) {
        const std::string& name = order[p].FileName;
        std::vector<uint8_t> bytes;
        KelGenerations::Result read = KelGenerations::ReadWhole(name, bytes);
        if (read == KelGenerations::Result::OpenFailed) {
            KelDebug::LogW("ReadOpen Error (" + name + ")");
            continue;
        }
        if (read != KelGenerations::Result::Ok) {
            KelDebug::LogW("Read Error (" + name + ")");
            continue;
        }
        KelDebug::Log("Read file (" + name + ")" + std::to_string(bytes.size()));
        Decoded decoded = DecodeImage(bytes);
        if (decoded.status == Decoded::Status::BadMagic || decoded.status == Decoded::Status::BadLength) {
            KelDebug::LogW("Magic Error (" + name + ")");
            continue;
        }
        if (decoded.status != Decoded::Status::Ok) {
            // Nothing of a half-decoded generation may reach the list (or, through the saves below,
            // the backups): the next generation starts from a clean slate.
            KelDebug::LogW("Data Decord Error (" + name + ")");
            continue;
        }
        for (auto& chunk : decoded.chunks)
            m_ChunkList.push_back(std::move(chunk));
        loaded = true;
    }
    GMSysFileControll::UnLock();

    // Spread what was loaded over the three older generations. Only after a good load: otherwise
    // the saves would overwrite backups that might still be readable another time.
    if (loaded) {
        Save(true);
        Save(false);
        Save(false);
    }
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GMSysFile, &GM::Common::GMSysFile::Initialize);
