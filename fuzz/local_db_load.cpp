// Local database: decoding a generation image from any bytes.
#include "framework/files/KelLocalDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KelLocalDB::ChunkList chunks;
    if (!KelLocalDB::DecodeImage(std::span(data, size), chunks)) return 0;
    for (auto& chunk : chunks) {
        (void)chunk->Get().Get();
        (void)chunk->GetS().Get();
    }
    return 0;
}
