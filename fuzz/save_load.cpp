// Save store: decoding a generation image from any bytes; what decodes must encode back the same.
#include "game/common/GMSysFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using GM::Common::GMSysFile;
    auto decoded = GMSysFile::DecodeImage(std::span(data, size));
    if (decoded.status != GMSysFile::Decoded::Status::Ok) return 0;
    for (auto& chunk : decoded.chunks)
        (void)chunk->Get().Get();
    // Re-encoding keeps every chunk's bytes; only a file with bytes after its last chunk differs.
    std::vector<uint8_t> again = GMSysFile::MakeImage(decoded.chunks);
    if (again.size() > size || !std::equal(again.begin() + 16, again.end(), data + 16)) std::abort();
    return 0;
}
