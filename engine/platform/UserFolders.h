#pragma once

#include <string>

namespace eng {

// Where the program keeps its files on the desktop, by the XDG rules: saves and replays in the
// data folder, settings (the window's place) in the config folder, logs in the state folder, each
// in a folder named after the program (AppConfig::dataFolder). --data-dir puts all of them there.
class UserFolders {
public:
    enum class Kind { Data, Config, State };

    struct Places {
        std::string dataDir;     // --data-dir ("" : the XDG folders)
        std::string xdgHome;     // $XDG_DATA_HOME, $XDG_CONFIG_HOME or $XDG_STATE_HOME ("" when unset)
        std::string home;        // $HOME ("" when unset)
        std::string programName; // the folder's name
    };

    // The folder of that kind; "" when none of the places is known. A relative XDG value is
    // ignored, as the rules say.
    static std::string Resolve(Kind kind, const Places& places);
    // The folder of that kind for this run: its --data-dir, this process's environment, the
    // program's folder name.
    static std::string ForRun(Kind kind);
    // The environment variable that names the folder of that kind.
    static const char* EnvName(Kind kind);

    // Moves `name` from the data folder `dataFolder` into `folder` (made when missing), when only
    // the data folder has it: earlier versions kept every file there. False, with a log line, when
    // a file that is there cannot be moved.
    static bool MoveFromDataFolder(const std::string& dataFolder, const std::string& folder,
                                   const std::string& name);
};

} // namespace eng
