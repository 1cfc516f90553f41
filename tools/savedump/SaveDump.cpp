/*
 * Decodes save images and writes their records as name=value lines to one stream and the
 * complaints to another. DumpFile reads the bytes and DumpImage picks the database or the
 * save-store path by the magic number; both paths check the header before any chunk is decoded.
 * DumpFolder goes another way: it has GMSysFile judge the folder's generations, prints the records
 * of the chosen one, and calls the single-image path just for its error text. The folder and the
 * record rules are state shared with the file layer, so they are set before the judging starts.
 */
#include "tools/savedump/SaveDump.h"

#include "framework/files/KelFile.h"
#include "framework/files/KelLocalDB.h"
#include "game/common/GMSysFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace savedump {

using GM::Common::GMSysFile;

namespace {

// The sum check of the value inside an encoded chunk whose value offset sits at `offsetField`.
bool SumMatches(const std::vector<uint8_t>& chunk, size_t offsetField) {
    // The offset comes from the chunk's own bytes, so it is range-checked before the cast and the
    // subspan; a negative or too large one returns false without touching the data. An offset
    // equal to the chunk's size passes and gives SetArray an empty span.
    int32_t valueOffset = KelEData::GetByteArrayInt(chunk, offsetField);
    KelEIData probe;
    return valueOffset >= 0 && static_cast<size_t>(valueOffset) <= chunk.size() &&
           probe.SetArray(std::span(chunk).subspan(static_cast<size_t>(valueOffset)));
}

// Returns true when it has written a complaint, so callers stop on true. The number it prints is
// read back from the image: the magic at byte 4, the length at byte 8.
bool HeaderProblem(const std::string& label, std::span<const uint8_t> image, int32_t magic,
                   std::ostream& err) {
    switch (KelGenerations::CheckHeader(image, magic)) {
    case KelGenerations::Header::BadMagic:
        // An image shorter than the header is reported by its length, which also keeps the magic
        // from being read out of bytes that are not there.
        if (image.size() < KelGenerations::HeaderSize)
            err << label << ": bad length: " << image.size() << " bytes, shorter than the header\n";
        else
            err << label << ": bad magic " << KelEData::GetByteArrayInt(image, 4) << "\n";
        return true;
    case KelGenerations::Header::BadLength:
        err << label << ": bad length: the header says " << KelEData::GetByteArrayInt(image, 8)
            << ", the file has " << image.size() << " bytes\n";
        return true;
    default:
        return false;
    }
}

// Prints all or nothing: each failing status returns before the first record is written, so `out`
// never holds part of a broken save.
bool DumpSave(const std::string& label, std::span<const uint8_t> image, std::ostream& out,
              std::ostream& err) {
    if (HeaderProblem(label, image, GMSysFile::_MAGICNO, err)) return false;
    GMSysFile::Decoded decoded = GMSysFile::DecodeImage(image);
    if (decoded.status == GMSysFile::Decoded::Status::BadSum) {
        err << label << ": bad sum for " << decoded.badName << " (the game passes this generation over)\n";
        return false;
    }
    switch (decoded.status) {
    case GMSysFile::Decoded::Status::Ok:
        break;
    case GMSysFile::Decoded::Status::BadCount:
        err << label << ": the chunk count does not match the chunks (offset " << decoded.offset << ")\n";
        return false;
    case GMSysFile::Decoded::Status::BadValue:
        err << label << ": bad value for " << decoded.badName << " (type, size or key)\n";
        return false;
    case GMSysFile::Decoded::Status::TwiceNamed:
        err << label << ": " << decoded.badName << " appears twice\n";
        return false;
    default:
        // Catches the statuses not named above; the chunk's index and byte offset are what is left
        // to point at, since no record name is used here.
        err << label << ": bad chunk " << decoded.badChunk << " at offset " << decoded.offset << "\n";
        return false;
    }
    // The sequence number orders the generations; it is no record.
    for (const auto& chunk : decoded.chunks)
        if (chunk->GetName() != GMSysFile::_SEQ_KEY)
            out << chunk->GetName() << "=" << chunk->Get().Get() << "\n";
    return true;
}

// More lenient than the save path: a wrong sum is reported on `err`, but the value is still
// printed and the result stays true. Only a bad header or an undecodable chunk returns false.
bool DumpDatabase(const std::string& label, std::span<const uint8_t> image, std::ostream& out,
                  std::ostream& err) {
    if (HeaderProblem(label, image, KelLocalDB::_MAGIC_NO, err)) return false;
    KelLocalDB::ChunkList chunks;
    if (!KelLocalDB::DecodeImage(image, chunks)) {
        err << label << ": bad chunk\n";
        return false;
    }
    for (const auto& chunk : chunks) {
        if (!SumMatches(chunk->GetArray(), 12)) err << label << ": bad sum for " << chunk->GetName() << "\n";
        // The integer at byte 4 of a chunk tells the value's type, and 1 selects the string
        // getter; other types print through Get.
        bool isString = KelEData::GetByteArrayInt(chunk->GetArray(), 4) == 1;
        out << chunk->GetName() << "=";
        if (isString)
            out << chunk->GetS().Get() << "\n";
        else
            out << chunk->Get().Get() << "\n";
    }
    return true;
}

} // namespace

bool DumpImage(const std::string& label, std::span<const uint8_t> image, std::ostream& out,
               std::ostream& err) {
    // The magic fills bytes 4 to 7, hence the minimum of 8. Shorter images and unknown magics fall
    // through to DumpSave, whose header check words the complaint.
    if (image.size() >= 8 && KelEData::GetByteArrayInt(image, 4) == KelLocalDB::_MAGIC_NO)
        return DumpDatabase(label, image, out, err);
    return DumpSave(label, image, out, err);
}

bool DumpFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot read the file\n";
        return false;
    }
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), {});
    return DumpImage(path, image, out, err);
}

bool DumpFolder(const std::string& folder, std::ostream& out, std::ostream& err) {
    KelFile::SetSaveFolder(folder);
    // The generation the game would load, judged as the game judges it.
    GMSysFile::UseRecordRules(true);
    for (const auto& slot : GMSysFile::GetLastFileIdx())
        if (!slot.exists) err << slot.FileName << ": missing\n";
    std::vector<GMSysFile::Judged> judged = GMSysFile::JudgeGenerations();
    const int chosen = GMSysFile::NewestGood(judged);
    // The rules are a global switch, so they are turned off once judging and choosing are both
    // done and before DumpSave decodes below.
    GMSysFile::UseRecordRules(false);
    // Runs from the last index down so the newest comes first. `chosen` indexes the same vector
    // and is negative when nothing loads, in which case the first branch is never taken.
    for (int p = static_cast<int>(judged.size()) - 1; p >= 0; --p) {
        const GMSysFile::Judged& j = judged[p];
        const std::string& name = j.slot.FileName;
        const std::string seq =
            j.decoded.sequence > 0 ? " (sequence " + std::to_string(j.decoded.sequence) + ")" : "";
        if (p == chosen) {
            err << name << ": good, newest that loads" << seq << "\n";
            for (const auto& chunk : j.decoded.chunks)
                if (chunk->GetName() != GMSysFile::_SEQ_KEY)
                    out << chunk->GetName() << "=" << chunk->Get().Get() << "\n";
        } else if (!j.problem.empty()) {
            // The format's own words where the format is broken; else the rule the record breaks.
            std::ifstream in(KelFile::FullPath(folder, name), std::ios::binary);
            std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), {});
            // Takes any records DumpSave prints, because a rejected generation must not mix its
            // values into `out`. A true result means the format is sound, and then the judged
            // problem is the one to report.
            std::ostringstream ignored;
            if (DumpSave(name, image, ignored, err)) err << name << ": " << j.problem << "\n";
        } else if (p > chosen) {
            err << name << ": passed over, it lost a record of an older generation" << seq << "\n";
        } else {
            err << name << ": good (older)" << seq << "\n";
        }
    }
    if (chosen < 0) err << folder << ": no generation loads\n";
    return chosen >= 0;
}

} // namespace savedump
