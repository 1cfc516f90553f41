// Save store at the file level: four fuzzed generation files with fuzzed write times, loaded and
// saved through the real store. What loads is one of the files that decode whole; the load only
// ever spreads that image; a value saved afterwards comes back on the next load.
#include "GenerationFiles.h"
#include "engine/core/Log.h"
#include "game/common/GMSysFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using GM::Common::GMSysFile;
    eng::Log::SetQuiet(true);
    const std::string base = GMSysFile::_FNAME_BASE;
    auto before = fuzzfiles::WriteGenerations(base, data, size);
    GMSysFile::Initialize();
    GMSysFile::Load();
    std::vector<uint8_t> loaded = GMSysFile::MakeImage(GMSysFile::Chunks());
    bool any = !GMSysFile::Chunks().empty();
    // An image's records: its chunks but the sequence number.
    auto records = [](const std::vector<uint8_t>& image) {
        auto decoded = GMSysFile::DecodeImage(image);
        if (decoded.status != GMSysFile::Decoded::Status::Ok) return std::vector<uint8_t>();
        std::erase_if(decoded.chunks,
                      [](const auto& chunk) { return chunk->GetName() == GMSysFile::_SEQ_KEY; });
        return GMSysFile::MakeImage(decoded.chunks);
    };
    auto decodesTo = [&](const std::vector<uint8_t>& image) { return records(image) == loaded; };
    if (any && std::none_of(before.begin(), before.end(), decodesTo)) std::abort();
    auto after = fuzzfiles::ReadGenerations(base);
    for (int g = 0; g < KelGenerations::Count; ++g)
        if (after[g] != before[g] && records(after[g]) != loaded)
            std::abort(); // only the loaded image spreads

    GMSysFile::Set("fuzz", KelEIData(static_cast<int32_t>(size)));
    if (!GMSysFile::Save(true)) std::abort();
    GMSysFile::Initialize();
    GMSysFile::Load();
    KelEIData* back = GMSysFile::Get("fuzz");
    if (!back || back->Get() != static_cast<int32_t>(size)) std::abort();
    GMSysFile::Initialize();
    return 0;
}
