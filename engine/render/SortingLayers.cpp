/*
 * Holds the one list of layer names, read from the settings file on first use, and turns names
 * into positions. Set and Reload both raise the version, which tells holders of a cached position
 * to ask again.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <set>

namespace eng {

namespace {
constexpr const char* kSettingsPath = "Resources/Settings/SortingLayers";

std::vector<std::string> s_names{"Default"};
std::set<std::string> s_warned;
bool s_loaded = false;
unsigned s_version = 1;

void Load() {
    if (s_loaded) return;
    // Set before reading, so a missing or faulty file is not tried again on each lookup.
    s_loaded = true;
    std::vector<std::string> names;
    if (Resources::Exists(kSettingsPath, {".json"})) {
        std::string error;
        const Value* v = Resources::LoadJson(kSettingsPath, error);
        if (!v || !v->IsArray()) {
            Log::Warn(std::string(kSettingsPath) + ": expected a list of sorting layer names" +
                      (error.empty() ? "" : " (" + error + ")"));
        } else {
            for (const Value& n : v->Items())
                if (n.IsString() && !n.AsString().empty()) names.push_back(n.AsString());
        }
    }
    // With no usable names this passes an empty list, which Set turns into just "Default".
    SortingLayers::Set(std::move(names));
}
} // namespace

int SortingLayers::Index(const std::string& name) {
    Load();
    for (size_t i = 0; i < s_names.size(); ++i)
        if (s_names[i] == name) return static_cast<int>(i);
    // The insert succeeds once for each name, until Set or Reload clears the record.
    if (s_warned.insert(name).second)
        Log::Warn("unknown sorting layer \"" + name + "\"; drawn as \"Default\"");
    return 0;
}

const std::vector<std::string>& SortingLayers::Names() {
    Load();
    return s_names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    s_loaded = true;
    // For example, "Sky", "Front" becomes "Default", "Sky", "Front", at 0, 1 and 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    s_names = std::move(names);
    s_warned.clear();
    ++s_version;
}

void SortingLayers::Reload() {
    s_loaded = false;
    s_warned.clear();
    ++s_version;
}

unsigned SortingLayers::Version() {
    return s_version;
}

} // namespace eng
