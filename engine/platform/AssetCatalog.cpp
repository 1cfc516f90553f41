/*
 * Maps keys to files through a JSON index and answers requests later instead of inside the call.
 * QueryLocations and Load only queue closures; the registered system runs them through Update at
 * the start of a frame, and the first one that needs the index makes ReadIndex load it. The index
 * is then kept until SetFolder or Reset drops it.
 */
#include "engine/platform/AssetCatalog.h"

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace eng {

namespace {
std::string s_folder;
std::optional<std::map<std::string, std::string>> s_index; // key -> file, read on first need
// Remembers a failed read, because s_index is engaged even then.
bool s_indexBroken = false;
std::vector<std::function<void()>> s_pending;

bool ReadIndex() {
    if (s_index) return !s_indexBroken;
    // Engaged before the file is looked at, so a missing or broken index is tried once and not
    // again for each request.
    s_index.emplace();
    std::string text;
    std::string file = AssetCatalog::Folder() + "/index.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return true; // no catalogue: an empty one
    Value v;
    std::string error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    if (!in || !Value::Parse(text, v, error) || !v.IsObject()) {
        Log::Error("asset catalogue index " + file + " is broken" + (error.empty() ? "" : ": " + error));
        s_indexBroken = true;
        return false;
    }
    // Entries whose value is not a string are skipped, so their keys count as unknown.
    for (const auto& [key, value] : v.Members())
        if (value.IsString()) (*s_index)[key] = value.AsString();
    return true;
}

// A file of the index that stays inside the catalogue folder.
std::string FileOf(const std::string& key) {
    if (!ReadIndex()) return "";
    auto it = s_index->find(key);
    if (it == s_index->end()) return "";
    std::filesystem::path rel(it->second);
    if (rel.is_absolute()) return "";
    // One ".." anywhere refuses the entry, even where the path would end up inside the folder
    // again: "a/../b.png" gives "".
    for (const auto& part : rel)
        if (part == "..") return "";
    std::string full = AssetCatalog::Folder() + "/" + it->second;
    std::error_code ec;
    return std::filesystem::is_regular_file(full, ec) ? full : "";
}

class AssetCatalogSystem : public System {
public:
    int Order() const override { return -100; }
    void OnFrameStart() override { AssetCatalog::Update(); }
    // Drops the waiting requests but keeps the index, unlike AssetCatalog::Reset.
    void OnReset() override { s_pending.clear(); }
};
} // namespace

ENG_REGISTER_SYSTEM(AssetCatalogSystem);

// Requests already queued stay queued and are answered from the new folder, since they look up
// their key only when they run.
void AssetCatalog::SetFolder(std::string folder) {
    s_folder = std::move(folder);
    s_index.reset();
    s_indexBroken = false;
}

std::string AssetCatalog::Folder() {
    return s_folder.empty() ? Resources::Root() + "/Catalog" : s_folder;
}

void AssetCatalog::QueryLocations(const std::string& key, std::function<void(bool, int)> done) {
    s_pending.push_back([key, done = std::move(done)] {
        bool ok = ReadIndex();
        // Looks at the index alone; a listed file that is missing on disk still counts as one
        // location, and only Load finds out.
        bool known = ok && s_index->count(key) != 0;
        if (done) done(ok, known ? 1 : 0);
    });
}

void AssetCatalog::Load(const std::string& key, std::function<void(const std::string&)> done) {
    s_pending.push_back([key, done = std::move(done)] {
        std::string file = FileOf(key);
        if (file.empty()) Log::Error("asset catalogue: cannot load \"" + key + "\"");
        if (done) done(file);
    });
}

void AssetCatalog::Update() {
    // Answers may ask again; those wait for the next frame.
    auto now = std::move(s_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before answers
    // add to it.
    s_pending.clear();
    for (auto& answer : now)
        answer();
}

size_t AssetCatalog::Pending() {
    return s_pending.size();
}

void AssetCatalog::Reset() {
    s_pending.clear();
    s_index.reset();
    s_indexBroken = false;
}

} // namespace eng

ENG_REGISTER_CLASS_STATE(AssetCatalog, [] {
    ::eng::AssetCatalog::Reset();
    ::eng::AssetCatalog::SetFolder("");
});
