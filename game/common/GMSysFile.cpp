/*
 * Keeps named masked integers in one chunk list and carries them to and from a ring of four files.
 * A save encodes the list, adds a sequence number one above the last and replaces an old
 * generation. A load judges the existing files, sorts them by that number, takes the newest that
 * passes and saves it over the others. Set, Save and Load turn back while the shared busy flag is
 * set. UseRecordRules has to come before Load to have an effect on it, and Initialize turns the
 * rules off again.
 */
#include "game/common/GMSysFile.h"

#include "engine/core/ClassState.h"
#include "framework/core/KelDebug.h"
#include "game/common/GMSysFileControll.h"
#include "game/common/RecordRules.h"

#include <algorithm>
#include <limits>
#include <set>

namespace GM::Common {

GMSysFile::ChunkList GMSysFile::m_ChunkList;
std::vector<uint8_t> GMSysFile::m_data;
std::string GMSysFile::m_newestGood;
std::vector<std::string> GMSysFile::m_damaged;
bool GMSysFile::m_cannotSave = false;
bool GMSysFile::m_useRules = false;
int32_t GMSysFile::m_sequence = 0;
bool GMSysFile::m_sequenceKnown = false;
std::map<std::string, int32_t> GMSysFile::m_slotSequence;

// Also releases the busy flag, which would otherwise make Set, Save and Load return at once. With
// m_sequenceKnown false, the next save reads the folder again and numbers its image above the
// files there.
void GMSysFile::Initialize() {
    m_ChunkList.clear();
    m_data.clear();
    m_newestGood.clear();
    m_damaged.clear();
    m_cannotSave = false;
    m_useRules = false;
    m_sequence = 0;
    m_sequenceKnown = false;
    m_slotSequence.clear();
    GMSysFileControll::UnLock();
}

// Replaces in place or appends, which keeps names unique, as DecodeImage demands. While the store
// is busy the value is dropped without a message, so a caller that must not lose it asks IsLock
// first.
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

// The pointer stays good while the list grows, because the list holds its chunks by unique_ptr;
// Initialize ends its life. A change made through it does not touch the chunk's encoded bytes, and
// MakeImage takes those, so it reaches a file only after Set.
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

// The image with one more chunk, the sequence number, at its end.
std::vector<uint8_t> GMSysFile::WithSequence(const std::vector<uint8_t>& image, int32_t sequence) {
    GMFileIChunk chunk;
    chunk.Set(_SEQ_KEY, KelEIData(sequence));
    // Works on a copy: m_data stays without a number, so Save(false) can use it again and each
    // image gets just one sequence chunk.
    std::vector<uint8_t> out = image;
    out.insert(out.end(), chunk.GetArray().begin(), chunk.GetArray().end());
    // The header has to follow the added chunk: total length at offset 8, chunk count at 12. An
    // image of three records gets count 4; with the old count DecodeImage would find bytes left
    // over and report BadCount.
    KelEData::SetByteArrayInt(static_cast<int32_t>(out.size()), out, 8);
    KelEData::SetByteArrayInt(KelEData::GetByteArrayInt(out, 12) + 1, out, 12);
    return out;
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
    // Drops the chunks decoded so far, so a bad image never hands out part of its records, and
    // resets the sequence so that the file sorts among the oldest. Decoded owns its chunks by
    // unique_ptr and cannot be copied, hence the move.
    auto fail = [&out](Decoded::Status status, int32_t chunk, size_t offset, const std::string& name) {
        out.status = status;
        out.badChunk = chunk;
        out.offset = offset;
        out.badName = name;
        out.chunks.clear();
        out.sequence = 0;
        return std::move(out);
    };
    // A count of 0 is accepted if the image ends right after the header. For a negative one the
    // reported offset 12 is that of the count itself.
    const int32_t count = KelEData::GetByteArrayInt(image, 12);
    if (count < 0) return fail(Decoded::Status::BadCount, -1, 12, "");
    size_t pos = KelGenerations::HeaderSize;
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        auto chunk = std::make_unique<GMFileIChunk>();
        int32_t length = chunk->SetArray(image, pos);
        if (length <= 0) return fail(Decoded::Status::BadChunk, i, pos, "");
        // A value that does not match its own sum is damage, however well it is framed.
        if (!chunk->SumOk()) return fail(Decoded::Status::BadSum, i, pos, chunk->GetName());
        // The store holds masked integers only, each masked with a key of 0..31; the sum does not
        // cover the type, the size or the key, so they are checked here.
        const KelEIData& value = chunk->Get();
        if (value.EDataType() != KelEData::Types::Int || value.Size() != 4 || value.Key() < 0 ||
            value.Key() > 31)
            return fail(Decoded::Status::BadValue, i, pos, chunk->GetName());
        // insert gives false for a name already seen. Get stops at the first chunk of a name, so
        // the second value would never be found.
        if (!names.insert(chunk->GetName()).second)
            return fail(Decoded::Status::TwiceNamed, i, pos, chunk->GetName());
        if (chunk->GetName() == _SEQ_KEY) {
            // Numbers start at 1, because 0 stands for an image without one.
            if (value.Get() < 1) return fail(Decoded::Status::BadValue, i, pos, chunk->GetName());
            out.sequence = value.Get();
        }
        out.chunks.push_back(std::move(chunk));
        pos += static_cast<size_t>(length);
    }
    // Bytes past the counted chunks: the count itself is damaged.
    if (pos != image.size()) return fail(Decoded::Status::BadCount, count, pos, "");
    return out;
}

std::string GMSysFile::RuleProblem(const Decoded& decoded) {
    for (const auto& chunk : decoded.chunks) {
        const std::string& name = chunk->GetName();
        if (name == _SEQ_KEY) continue;
        if (!RecordRules::IsRecordName(name)) return "no record is named " + name;
        if (!RecordRules::InRange(name, chunk->Get().Get()))
            return name + " cannot hold " + std::to_string(chunk->Get().Get());
    }
    return "";
}

// Goes through the older image's records, so a record only the newer one has is no loss in this
// loop. For a record that grows, 500 followed by 400 gives "fell from 500 to 400", while an equal
// value passes.
std::string GMSysFile::Regression(const Decoded& newer, const Decoded& older) {
    std::map<std::string, int32_t> values, olderValues;
    for (const auto& chunk : newer.chunks)
        values[chunk->GetName()] = chunk->Get().Get();
    for (const auto& chunk : older.chunks)
        olderValues[chunk->GetName()] = chunk->Get().Get();
    for (const auto& chunk : older.chunks) {
        const std::string& name = chunk->GetName();
        if (name == _SEQ_KEY) continue;
        auto it = values.find(name);
        // No record is ever removed, and some only rise.
        if (it == values.end()) return name + " is missing";
        if (RecordRules::Grows(name) && it->second < chunk->Get().Get())
            return name + " fell from " + std::to_string(chunk->Get().Get()) + " to " +
                   std::to_string(it->second);
    }
    return RecordRules::HistoryChange(olderValues, values);
}

// A file that cannot be read or decoded stays in the result with its problem and sequence 0, so
// Load can still list it for replacement. Losses against an older generation are not judged here,
// since they need the sorted order; NewestGood looks for them.
std::vector<GMSysFile::Judged> GMSysFile::JudgeGenerations() {
    std::vector<Judged> judged;
    for (const IndexData& slot : GetLastFileIdx()) {
        if (!slot.exists) continue;
        Judged j;
        j.slot = slot;
        const std::string& name = slot.FileName;
        std::vector<uint8_t> bytes;
        KelGenerations::Result read = KelGenerations::ReadWhole(name, bytes);
        if (read == KelGenerations::Result::OpenFailed) {
            j.problem = "ReadOpen Error (" + name + ")";
        } else if (read != KelGenerations::Result::Ok) {
            j.problem = "Read Error (" + name + ")";
        } else {
            KelDebug::Log("Read file (" + name + ")" + std::to_string(bytes.size()));
            j.decoded = DecodeImage(bytes);
            using Status = Decoded::Status;
            switch (j.decoded.status) {
            case Status::Ok:
                if (m_useRules) {
                    std::string why = RuleProblem(j.decoded);
                    if (!why.empty()) j.problem = "Record Error (" + name + ") " + why;
                }
                break;
            case Status::BadMagic:
            case Status::BadLength:
                j.problem = "Magic Error (" + name + ")";
                break;
            case Status::BadSum:
                j.problem = "Sum Error (" + name + ") " + j.decoded.badName;
                break;
            case Status::BadValue:
                j.problem = "Value Error (" + name + ") " + j.decoded.badName;
                break;
            case Status::TwiceNamed:
                j.problem = "Name Error (" + name + ") " + j.decoded.badName + " twice";
                break;
            // BadChunk and BadCount end up here.
            default:
                j.problem = "Data Decord Error (" + name + ")";
                break;
            }
        }
        // Judged can only be moved, since its chunks are held by unique_ptr.
        judged.push_back(std::move(j));
    }
    // By sequence number; equal numbers (none at all, in an older program's files) keep the time order.
    std::stable_sort(judged.begin(), judged.end(), [](const Judged& a, const Judged& b) {
        return a.decoded.sequence < b.decoded.sequence;
    });
    return judged;
}

namespace {

// The next older generation than position i that passes the format and the rules, or -1.
int OlderGood(const std::vector<GMSysFile::Judged>& judged, int i) {
    for (int older = i - 1; older >= 0; --older)
        if (judged[older].problem.empty()) return older;
    return -1;
}

} // namespace

// Walks back from the newest. With generations 5, 6, 7 and 8, all free of problems, where 8 lacks
// a record of 7 and 7 keeps all of 6, the result is position 2. A generation with a problem is
// skipped in the comparison too, and the oldest good one has nothing to be measured against, so it
// is taken.
int GMSysFile::NewestGood(const std::vector<Judged>& judged) {
    for (int i = static_cast<int>(judged.size()) - 1; i >= 0; --i) {
        if (!judged[i].problem.empty()) continue;
        if (!m_useRules) return i;
        int older = OlderGood(judged, i);
        if (older < 0 || Regression(judged[i].decoded, judged[older].decoded).empty()) return i;
    }
    return -1;
}

// For a save made before the folder's numbers are known: starting from 1 again would rank the new
// image below the files already there.
void GMSysFile::ReadSequences() {
    m_slotSequence.clear();
    for (const Judged& j : JudgeGenerations()) {
        m_slotSequence[j.slot.FileName] = j.decoded.sequence;
        m_sequence = std::max(m_sequence, j.decoded.sequence);
    }
    m_sequenceKnown = true;
}

// The generations oldest first: by sequence number as last read or written, then by time.
std::array<GMSysFile::IndexData, KelGenerations::Count> GMSysFile::WriteOrder() {
    auto order = GetLastFileIdx();
    // Missing files come first, as filling them loses nothing, then those numbered 0 or not in the
    // map, then rising numbers. The sort is stable so that equals keep the order GetLastFileIdx
    // gave.
    std::stable_sort(order.begin(), order.end(), [](const IndexData& a, const IndexData& b) {
        if (a.exists != b.exists) return !a.exists;
        auto sa = m_slotSequence.find(a.FileName), sb = m_slotSequence.find(b.FileName);
        return (sa == m_slotSequence.end() ? 0 : sa->second) < (sb == m_slotSequence.end() ? 0 : sb->second);
    });
    return order;
}

// Also returns true when there is nothing to write: an empty list, or no image built yet and
// dataMake false.
bool GMSysFile::Save(bool dataMake) {
    if (GMSysFileControll::IsLock()) return false;
    GMSysFileControll::Lock();
    bool saved = true;
    if (!m_ChunkList.empty()) {
        if (dataMake) m_data = MakeImage(m_ChunkList);
        if (!m_data.empty()) {
            if (!m_sequenceKnown) ReadSequences();
            // At the top of the range the number stays put instead of overflowing, and the order
            // of equal numbers is left to the file times.
            const int32_t sequence =
                m_sequence < std::numeric_limits<int32_t>::max() ? m_sequence + 1 : m_sequence;
            std::vector<uint8_t> image = WithSequence(m_data, sequence);
            std::string name =
                KelGenerations::WriteOldest(_FNAME_BASE, image, WriteOrder(), m_newestGood, m_damaged,
                                            [](const std::string& slot, KelGenerations::Result why) {
                                                if (why == KelGenerations::Result::OpenFailed)
                                                    KelDebug::LogE("WriteOpen Error (" + slot + ")");
                                                else
                                                    KelDebug::LogE("Write Error (" + slot + ")");
                                            });
            // An empty name means no generation took the image. The number and m_newestGood move
            // on only after a write that worked, so a failed save leaves both as they were.
            saved = !name.empty();
            if (saved) {
                KelDebug::Log("Write file (" + name + ")" + std::to_string(image.size()));
                m_newestGood = name;
                m_sequence = sequence;
                m_slotSequence[name] = sequence;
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
    // With no files, m_sequenceKnown stays as it was, so a first save looks at the folder itself.
    if (std::none_of(order.begin(), order.end(), [](const IndexData& d) { return d.exists; })) return;

    GMSysFileControll::Lock();
    std::vector<Judged> judged = JudgeGenerations();
    m_slotSequence.clear();
    // A generation that decodes but is passed over still counts: with 8 rejected and 7 loaded, the
    // next image becomes 9 and outranks both.
    for (const Judged& j : judged) {
        m_slotSequence[j.slot.FileName] = j.decoded.sequence;
        m_sequence = std::max(m_sequence, j.decoded.sequence);
    }
    m_sequenceKnown = true;

    int chosen = NewestGood(judged);
    bool spread = true;
    if (chosen < 0 && m_useRules) {
        // Every generation that decodes breaks the rules: more likely rules that do not know a
        // record than four damaged files. The newest that decodes is taken, and the others are kept.
        for (int i = static_cast<int>(judged.size()) - 1; i >= 0 && chosen < 0; --i)
            if (judged[i].decoded.status == Decoded::Status::Ok) chosen = i;
        if (chosen >= 0) {
            KelDebug::LogW("Record Error: no generation keeps the record rules; " +
                           judged[chosen].slot.FileName + " loaded as it is");
            spread = false;
        }
    }
    std::vector<std::string> passedOver;
    for (int i = 0; i < static_cast<int>(judged.size()); ++i) {
        if (i == chosen) continue;
        std::string why = judged[i].problem;
        // A newer generation without a problem of its own was refused by NewestGood for a loss
        // against the next older good one. That one therefore exists, and OlderGood cannot give -1
        // here.
        if (why.empty() && i > chosen && m_useRules) // newer than the one loaded: it lost a record
            why = "Record Error (" + judged[i].slot.FileName + ") " +
                  Regression(judged[i].decoded, judged[OlderGood(judged, i)].decoded);
        if (why.empty()) continue;
        KelDebug::LogW(why);
        passedOver.push_back(judged[i].slot.FileName);
    }
    bool loaded = chosen >= 0;
    // The sequence chunk stays out of the list because WithSequence adds a fresh one to each
    // image; two would fail as TwiceNamed. The chunks are appended, so Load expects an empty list,
    // as after Initialize.
    if (loaded) {
        // Nothing of a damaged generation reaches the list, or through the saves below, the backups.
        for (auto& chunk : judged[chosen].decoded.chunks)
            if (chunk->GetName() != _SEQ_KEY) m_ChunkList.push_back(std::move(chunk));
        m_newestGood = judged[chosen].slot.FileName;
        // Damaged generations are the first to be replaced by the good image.
        m_damaged = spread ? passedOver : std::vector<std::string>{};
    }
    // Must come before the saves below, since Save returns false while the flag is set. The first
    // of them builds the image and the other two write it again: after loading 7, they make 8, 9
    // and 10.
    GMSysFileControll::UnLock();

    // Spread what was loaded over the three older generations. Only after a good load: otherwise
    // the saves would overwrite backups that might still be readable another time. A disk that
    // refuses one write is not asked twice more.
    if (loaded && spread && Save(true) && Save(false)) Save(false);
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GMSysFile, &GM::Common::GMSysFile::Initialize);
