/*
 * Finds content files below one root folder and reads them as bytes, text or parsed JSON. Reads go
 * through Locate, which turns a relative path into a file name, or into empty text when the path
 * is refused or nothing is there. Parsed JSON is cached, and callers get pointers into that cache.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string& RootFolder() {
    static std::string s_root = "assets";
    return s_root;
}
std::map<std::string, std::unique_ptr<Value>>& JsonCache() {
    static std::map<std::string, std::unique_ptr<Value>> s_cache;
    return s_cache;
}

// Content paths are relative and never climb out of the content folder.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}
} // namespace

void Resources::SetRoot(std::string folder) {
    RootFolder() = std::move(folder);
    // Cached values came from the old folder. Dropping them also ends the life of pointers
    // LoadJson has returned.
    ClearCache();
}

const std::string& Resources::Root() {
    return RootFolder();
}

std::string Resources::Locate(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!SafeRelative(path)) return "";
    fs::path base = fs::path(RootFolder()) / path;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    for (const char* ext : extensions) {
        fs::path p = base;
        // Appends instead of replacing, so "level.1" becomes "level.1.json". The bare path is
        // tried first, then the extensions in the order given.
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

bool Resources::Exists(const std::string& path, std::initializer_list<const char*> extensions) {
    return !Locate(path, extensions).empty();
}

bool Resources::ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::string file = Locate(path);
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool Resources::ReadText(const std::string& path, std::string& out) {
    std::string file = Locate(path, {".json"});
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The cache owns the result, which lasts until ClearCache or SetRoot. Failures are not cached, so
// a later call tries the file again.
const Value* Resources::LoadJson(const std::string& path, std::string& error) {
    auto& cache = JsonCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string text;
    if (!ReadText(path, text)) {
        error = "no such content file";
        return nullptr;
    }
    auto value = std::make_unique<Value>();
    if (!Value::Parse(text, *value, error)) return nullptr;
    return cache.emplace(path, std::move(value)).first->second.get();
}

void Resources::ClearCache() {
    JsonCache().clear();
}

} // namespace eng
