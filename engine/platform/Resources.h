#pragma once

#include "engine/core/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// The packaged content folder: "Resources/..." paths (templates, pictures, fonts, sounds) and
// data files such as "Data/cookie_data.bytes", all below one root.
class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // The file for a content path: the path itself when it names a file, else the path with the
    // first of `extensions` that exists. "" when nothing is there.
    static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions = {});
    static bool Exists(const std::string& path, std::initializer_list<const char*> extensions = {});
    static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
    static bool ReadText(const std::string& path, std::string& out);
    // A JSON content file ("Resources/Prefabs/Title/Title" reads Title.json), parsed once and kept.
    // Null when missing or broken; `error` then says why.
    static const Value* LoadJson(const std::string& path, std::string& error);
    static void ClearCache();
};

} // namespace eng
