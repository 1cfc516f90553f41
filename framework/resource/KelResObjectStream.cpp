/*
 * Reads a whole file below the resource root into mResByte, directly inside Load. No method here
 * sets _loadObject, so IsLoaded stays false and the bytes are reached through RowData. LoadAsync
 * does nothing and its poll reports done at once, so a stream has to be read with Load.
 */
#include "framework/resource/KelResObjectStream.h"

#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string KelResObjectStream::GetFullPath(const std::string& path) const {
    std::string full = eng::Resources::Root() + "/" + path;
    KelDebug::Log("ResLoadStream0(" + full + ")");
    return full;
}

bool KelResObjectStream::LoadAsyncBusy() {
    mResReq = Request{};
    return false;
}

void KelResObjectStream::Load() {
    if (mResByte) return;
    std::filesystem::path rel(_name);
    bool outside = _name.empty() || rel.is_absolute();
    // Whole path parts are compared: "a/../b" is refused, "a..b" passes.
    for (const auto& part : rel)
        outside = outside || part == "..";
    if (outside) { // only files inside the data folder are read
        KelDebug::LogE("ResLoadStream(bad path " + _name + ")");
        return;
    }
    std::string full = GetFullPath(_name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        KelDebug::LogE("ResLoadStream(Could not find file " + full + ")");
        return;
    }
    std::ifstream in(full, std::ios::binary);
    auto bytes = std::make_unique<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    // Leaving mResByte null after a read error lets a later Load try again.
    if (in.bad()) {
        KelDebug::LogE("ResLoadStream(read error " + full + ")");
        return;
    }
    mResByte = std::move(bytes);
    if (!mResByte->empty()) KelDebug::Log("ResLoadStream(" + _name + ")");
}
