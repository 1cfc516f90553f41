#include "framework/files/KelGenerations.h"

#include "framework/files/KelFile.h"

#include <algorithm>

std::string KelGenerations::FileName(const std::string& base, int idx) {
    return base + std::to_string(idx) + ".BIN";
}

std::array<KelGenerations::IndexData, KelGenerations::Count> KelGenerations::Order(const std::string& base) {
    std::array<IndexData, Count> order;
    for (int i = 0; i < Count; ++i) {
        order[i].idx = i;
        order[i].FileName = FileName(base, i);
        order[i].td = KelFile::UpdateTicks(order[i].FileName);
    }
    // A stable sort by time: ties keep the lower generation first, missing files first of all.
    std::stable_sort(order.begin(), order.end(),
                     [](const IndexData& a, const IndexData& b) { return a.td < b.td; });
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
    int64_t newest = 0;
    for (int i = 0; i < Count; ++i)
        if (FileName(base, i) != fileName) newest = std::max(newest, KelFile::UpdateTicks(FileName(base, i)));
    auto file = KelFile::Instance().Open(fileName, KelFile::eACCESSMODE::W);
    if (!file) return Result::OpenFailed;
    bool written = file->WriteByte(image);
    file->Flush();
    file->Close();
    KelFile::SetUpdateTimeAfter(fileName, newest);
    return written ? Result::Ok : Result::WriteFailed;
}
