/*
 * Keeps several dated copies of one image and picks which to overwrite next. Order ranks the slots
 * by file time, WriteOldest walks that ranking past the slot to keep, and WriteImage dates the new
 * file after its siblings so that the next ranking sees it as newest. The file times are the only
 * record of age, so a write that did not move the time forward could be chosen as oldest again.
 * MakeImage and CheckHeader must agree on the header offsets.
 */
#include "framework/files/KelGenerations.h"

#include "framework/files/KelEData.h"
#include "framework/files/KelFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

std::string KelGenerations::FileName(const std::string& base, int idx) {
    return base + std::to_string(idx) + ".BIN";
}

std::array<KelGenerations::IndexData, KelGenerations::Count> KelGenerations::Order(const std::string& base) {
    std::array<IndexData, Count> order;
    for (int i = 0; i < Count; ++i) {
        order[i].idx = i;
        order[i].FileName = FileName(base, i);
        std::optional<int64_t> ticks = KelFile::FileTicks(order[i].FileName);
        order[i].exists = ticks.has_value();
        order[i].td = ticks.value_or(0);
    }
    // A stable sort by time: ties keep the lower generation first, missing files first of all.
    std::stable_sort(order.begin(), order.end(), [](const IndexData& a, const IndexData& b) {
        // Existence is compared before time, because a missing file's 0 would otherwise sort after
        // a file dated before 1970.
        if (a.exists != b.exists) return !a.exists;
        return a.td < b.td;
    });
    return order;
}

KelGenerations::Result KelGenerations::ReadWhole(const std::string& fileName, std::vector<uint8_t>& out) {
    auto file = KelFile::Instance().Open(fileName, KelFile::eACCESSMODE::R);
    if (!file) return Result::OpenFailed;
    int32_t size = file->GetSize();
    out.assign(static_cast<size_t>(std::max(size, 0)), 0);
    int32_t read = file->ReadByte(out, size);
    file->Close();
    return read == size ? Result::Ok : Result::ReadFailed;
}

KelGenerations::Result KelGenerations::WriteImage(const std::string& base, const std::string& fileName,
                                                  std::span<const uint8_t> image) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    const int64_t now =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t slack = 2 * 10000000; // a coarse clock's rounding, a little skew
    int64_t newest = 0;
    for (int i = 0; i < Count; ++i) {
        // The slot being replaced does not count, as its old time disappears with it.
        if (FileName(base, i) == fileName) continue;
        int64_t t = KelFile::UpdateTicks(FileName(base, i));
        // With the clock at 1000 s the slack of 20,000,000 ticks reaches to 1002 s: a sibling
        // dated 1001.5 s is followed, one dated 1005 s is ignored. If no sibling counts, newest
        // stays 0.
        if (t <= now + slack) newest = std::max(newest, t);
    }
    // A slot that holds something other than a regular file (a folder, say) is a bad slot.
    std::string folder = KelFile::GetSavePath();
    // The error code overload keeps a failed existence check from throwing.
    std::error_code ec;
    if (folder.empty() ||
        (std::filesystem::exists(KelFile::FullPath(folder, fileName), ec) && !KelFile::IsExist(fileName)))
        return Result::OpenFailed;
    return KelFile::Instance().WriteWhole(fileName, image, newest) ? Result::Ok : Result::WriteFailed;
}

std::string KelGenerations::WriteOldest(const std::string& base, std::span<const uint8_t> image,
                                        const std::string& keep, const std::vector<std::string>& damaged,
                                        const std::function<void(const std::string&, Result)>& failed) {
    return WriteOldest(base, image, Order(base), keep, damaged, failed);
}

std::string KelGenerations::WriteOldest(const std::string& base, std::span<const uint8_t> image,
                                        std::array<IndexData, Count> order, const std::string& keep,
                                        const std::vector<std::string>& damaged,
                                        const std::function<void(const std::string&, Result)>& failed) {
    std::string kept = keep;
    // This must come before the partition below, which can move the newest file away from the end.
    // Missing files sort first, so if the last slot does not exist none do, and there is nothing
    // to keep.
    if (kept.empty() && order[Count - 1].exists) kept = order[Count - 1].FileName;
    // Stable, so both groups stay oldest first: the order 2, 3, 0, 1 with 0 damaged becomes 0, 2,
    // 3, 1, and with 1 kept the tries are 0, 2, 3.
    std::stable_partition(order.begin(), order.end(), [&](const IndexData& slot) {
        return std::find(damaged.begin(), damaged.end(), slot.FileName) != damaged.end();
    });
    for (const IndexData& slot : order) {
        if (slot.FileName == kept) continue;
        Result result = WriteImage(base, slot.FileName, image);
        if (result == Result::Ok) return slot.FileName;
        if (failed) failed(slot.FileName, result);
    }
    return {};
}

std::vector<uint8_t> KelGenerations::MakeImage(int32_t magic,
                                               const std::vector<std::span<const uint8_t>>& chunks) {
    // The header is reserved as zeros and filled in last, since the length is known only once the
    // chunks are appended. Chunks of 20 and 30 bytes give a length of 66 and a count of 2.
    std::vector<uint8_t> image(HeaderSize, 0);
    for (std::span<const uint8_t> chunk : chunks)
        image.insert(image.end(), chunk.begin(), chunk.end());
    KelEData::SetByteArrayInt(0x4B454C48, image, 0); // "KELH"
    KelEData::SetByteArrayInt(magic, image, 4);
    KelEData::SetByteArrayInt(static_cast<int32_t>(image.size()), image, 8);
    KelEData::SetByteArrayInt(static_cast<int32_t>(chunks.size()), image, 12);
    return image;
}

KelGenerations::Header KelGenerations::CheckHeader(std::span<const uint8_t> image, int32_t magic) {
    // The size test comes first so that the header reads stay inside the image; a short image is
    // reported as BadMagic.
    if (image.size() < HeaderSize || KelEData::GetByteArrayInt(image, 4) != magic) return Header::BadMagic;
    if (KelEData::GetByteArrayInt(image, 8) != static_cast<int32_t>(image.size())) return Header::BadLength;
    return Header::Ok;
}
