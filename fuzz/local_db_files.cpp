// Local database at the file level: four fuzzed generation files with fuzzed write times, loaded and
// saved through the real database. The load only ever spreads what it loaded; a value saved
// afterwards comes back on the next load.
#include "GenerationFiles.h"
#include "engine/core/Log.h"
#include "framework/files/KelLocalDB.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetQuiet(true);
    const std::string base = "LDBFUZZ";
    auto before = fuzzfiles::WriteGenerations(base, data, size);
    KelLocalDB db(base, 0);
    db.Load();
    for (const auto& chunk : db.Chunks()) {
        (void)chunk->Get().Get();
        (void)chunk->GetS().Get();
    }
    std::vector<uint8_t> loaded = db.MakeImage();
    auto after = fuzzfiles::ReadGenerations(base);
    for (int g = 0; g < KelGenerations::Count; ++g)
        if (after[g] != before[g] && after[g] != loaded) std::abort(); // only the loaded image spreads

    db.SetS("fuzz", KelESData(std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 16))));
    db.Set("n", KelEIData(static_cast<int32_t>(size)));
    if (!db.Save(true)) std::abort();
    KelLocalDB again(base, 0);
    again.Load();
    KelEIData* n = again.Get("n");
    if (!n || n->Get() != static_cast<int32_t>(size)) std::abort();
    return 0;
}
