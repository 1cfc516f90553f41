/*
 * Works out the folder for each kind of file and moves single files out of the data folder. ForRun
 * gathers the options and environment and leaves the choice to Resolve, which reads no outside
 * state and so gives the same answer for the same places.
 */
#include "engine/platform/UserFolders.h"

#include "engine/core/Log.h"
#include "engine/platform/App.h"

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

const char* UserFolders::EnvName(Kind kind) {
    switch (kind) {
    case Kind::Config:
        return "XDG_CONFIG_HOME";
    case Kind::State:
        return "XDG_STATE_HOME";
    case Kind::Data:
        break;
    }
    return "XDG_DATA_HOME";
}

std::string UserFolders::Resolve(Kind kind, const Places& places) {
    // Used as it stands: neither the kind nor the program's name is added.
    if (!places.dataDir.empty()) return places.dataDir;
    if (!places.xdgHome.empty() && fs::path(places.xdgHome).is_absolute())
        return (fs::path(places.xdgHome) / places.programName).string();
    if (places.home.empty()) return "";
    // With home "/home/me" and program "game", State gives "/home/me/.local/state/game".
    const fs::path under = kind == Kind::Config  ? fs::path(".config")
                           : kind == Kind::State ? fs::path(".local") / "state"
                                                 : fs::path(".local") / "share";
    return (fs::path(places.home) / under / places.programName).string();
}

std::string UserFolders::ForRun(Kind kind) {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        // An unset variable comes back as null, from which a string must not be built.
        return std::string(v ? v : "");
    };
    return Resolve(kind,
                   {App::GetOptions().dataDir, env(EnvName(kind)), env("HOME"), App::Config().dataFolder});
}

bool UserFolders::MoveFromDataFolder(const std::string& dataFolder, const std::string& folder,
                                     const std::string& name) {
    if (dataFolder.empty() || folder.empty() || fs::path(dataFolder) == fs::path(folder)) return true;
    std::error_code ec;
    const fs::path from = fs::path(dataFolder) / name, to = fs::path(folder) / name;
    // Links are not followed: a link at the source is not moved, and even a dangling one at the
    // target counts as taken, so nothing there is replaced.
    if (!fs::is_regular_file(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec)))
        return true;
    fs::create_directories(folder, ec);
    // Resets `ec`, so a failure to create the folder shows up here as a failed rename.
    fs::rename(from, to, ec);
    if (ec) { // another file system: copy, then remove the old one
        ec.clear();
        fs::copy_file(from, to, ec);
        // The old file goes only once the copy has succeeded, so a failed copy loses nothing.
        if (!ec) fs::remove(from, ec);
    }
    if (ec) {
        Log::Warn("cannot move " + from.string() + " to " + folder + ": " + ec.message());
        return false;
    }
    Log::Info("moved " + from.string() + " to " + folder);
    return true;
}

} // namespace eng
