#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// An option the program adds to the engine's own command line. Its value lands in Options::extra.
struct AppOption {
    std::string name;           // without the dashes: "autoplay" for --autoplay
    std::string value;          // the value's name in the usage ("N"); empty for a plain switch
    bool valueOptional = false; // "--name" alone is allowed; a value then only comes as "--name=V"
    std::string help;           // the usage line's text
    // Whether a given value is acceptable; refused values end the parse with `refusal`.
    std::function<bool(std::string_view)> accepts;
    std::string refusal;
    // Whether a replay of the run repeats it; an option that feeds input of its own does not, and
    // cannot be given with --replay.
    bool replayed = true;
};

// What the engine is told about the program it runs; the program's main fills it.
struct AppConfig {
    // A portrait phone layout, until the program says otherwise.
    static constexpr int kDefaultWidth = 576;
    static constexpr int kDefaultHeight = 1024;

    std::string name = "app";  // program name: messages, usage
    std::string title = "App"; // window title
    // The window title in other languages, by language code ("ja"); others take `title`.
    std::vector<std::pair<std::string, std::string>> titles;
    // The desktop's id of the program (its launcher's name): the window's class, so a dock groups
    // the window with its launcher. "" leaves the platform's default.
    std::string appId;
    std::string icon;                 // the window icon, a content path ("Resources/...svg"); "" for none
    std::string dataFolder = "app";   // the save folder's name under the user's data folder
    int logicalWidth = kDefaultWidth; // the layout's reference size, and the headless surface
    int logicalHeight = kDefaultHeight;
    int windowWidth = 432; // the window's first size (later runs remember theirs)
    int windowHeight = 768;
    std::string bootScene = "Boot"; // the scene loaded first
    std::vector<AppOption> options; // extra command-line options
    // The keys the program answers, for --help: which keys, and what they do.
    std::vector<std::pair<std::string, std::string>> keys;
};

} // namespace eng
