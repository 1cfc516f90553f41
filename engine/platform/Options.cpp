/*
 * Turns the command line into an Options value and builds the help text that describes it. Parse
 * goes through the arguments once, trying the engine's options first and the program's own
 * AppOption list after them, so an engine name wins over an equal one in that list. Engine options
 * land in fields; the program's own are kept by name in extra, where Extra finds them. Parse stops
 * at the first fault, with what earlier arguments set still in place. Usage lays out each entry
 * through UsageEntry.
 */
#include "engine/platform/Options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace eng {

namespace {
// std::from_chars skips no blanks and takes no plus sign, and the whole text must be used up, so
// "", " 5", "+5" and "5x" are all refused.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Option names are stored without their dashes, hence the cut by two. The result points into the
// caller's list and is good only while that list lives.
const AppOption* FindOption(std::span<const AppOption> options, std::string_view arg) {
    if (!arg.starts_with("--")) return nullptr;
    for (const auto& option : options)
        if (option.name == arg.substr(2)) return &option;
    return nullptr;
}
constexpr size_t kUsageWidth = 79;  // stays within an 80-column terminal
constexpr size_t kUsageIndent = 24; // where an option's text starts

// What each exit status means, as App ends with them.
constexpr std::pair<int, const char*> kExitStatuses[] = {
    {0, "a normal end"},
    {1, "content the game cannot run without is missing or broken; the report cannot be written"},
    {2, "a bad command line, input script or replay"},
    {3, "the autoplay watchdog: no game ended in 100000 frames"},
    {4, "another running copy holds the save folder"},
};

// One entry of the list: "  LEFT" then TEXT from the indent, wrapped at word boundaries; a left
// side too wide for the indent puts the text on the next line.
std::string UsageEntry(const std::string& left, const std::string& text, size_t indent = kUsageIndent) {
    std::string out = "  " + left;
    // The extra one keeps at least one space before the text. With an indent of 24, a left side of
    // 21 characters makes 23 + 1 = 24 and stays on the line; one of 22 moves the text down.
    if (out.size() + 1 > indent) {
        out += "\n";
        out.append(indent, ' ');
    } else {
        out.resize(indent, ' ');
    }
    size_t column = indent;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        // The 1 is the space before the word: at column 70 a word of 8 ends at 79 and fits, one of
        // 9 wraps. The first word of a row is written whatever its length, so a very long word
        // overruns the width rather than leaving an empty row.
        if (column > indent && column + 1 + word.size() > kUsageWidth) {
            out += "\n";
            out.append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        i = end + 1;
    }
    return out + "\n";
}
} // namespace

std::optional<std::string> Options::Extra(std::string_view name) const {
    // Parse keeps one entry per name, so the first match is the only one. An option given without
    // a value yields an empty string, which differs from the nothing of one not given.
    for (const auto& [key, value] : extra)
        if (key == name) return value;
    return std::nullopt;
}

std::string Options::Usage(const AppConfig& config) {
    const std::string& folder = config.dataFolder;
    std::string text = "Usage: " + config.name + " [options]\n\nOptions:\n";
    const std::pair<const char*, std::string> engineOptions[] = {
        {"--headless", "no window: offscreen software rendering, silent audio, frames of exactly 1/60 s"},
        {"--frames N", "quit after N frames"},
        {"--seed N", "seed the random source (a seeded headless run is deterministic)"},
        {"--data-dir DIR",
         "the save folder, and every other file of the program (default: the folders below)"},
        {"--script FILE", "play input from a script file"},
        {"--report FILE", "write a JSON report when the program ends"},
        {"--screenshot FILE", "save the last frame as PNG"},
        {"--draw-every-frame", "headless: draw every frame, not only those saved as pictures"},
        {"--no-plugin", "no native plug-in"},
        {"--no-ads", "the desktop's ad stand-ins show nothing; rewards are granted at once"},
        {"--lang CODE", "language override: en or ja (zh and ko show English)"},
        {"--assets DIR", "the packaged content folder (default: ../assets next to the program)"},
        {"--replay FILE", "play a kept game again (in a window, or with --headless)"},
    };
    for (const auto& [left, help] : engineOptions)
        text += UsageEntry(left, help);
    for (const auto& option : config.options) {
        std::string left = "--" + option.name;
        // An optional value is shown as "[=N]" because Parse takes it only after an equals sign; a
        // required one may also be the next argument, so it is shown after a space.
        if (!option.value.empty())
            left += option.valueOptional ? "[=" + option.value + "]" : " " + option.value;
        text += UsageEntry(left, option.help);
    }
    text += UsageEntry("--version", "print the version and exit");
    text += UsageEntry("--help", "this list");
    if (!config.keys.empty()) {
        text += "\nKeys:\n";
        for (const auto& [keys, what] : config.keys)
            text += UsageEntry(keys, what);
    }
    text += "\nFolders (with --data-dir, all in that folder):\n";
    text += UsageEntry("saves, replays", "$XDG_DATA_HOME/" + folder + " (~/.local/share/" + folder + ")");
    text += UsageEntry("window place", "$XDG_CONFIG_HOME/" + folder + " (~/.config/" + folder + ")");
    text += UsageEntry("analytics log", "$XDG_STATE_HOME/" + folder + " (~/.local/state/" + folder + ")");
    text += "\nExit status:\n";
    // A status is a single digit, so a narrow indent of 6 is enough and leaves the text more room.
    for (const auto& [status, what] : kExitStatuses)
        text += UsageEntry(std::to_string(status), what, 6);
    return text;
}

bool Options::Parse(int argc, const char* const* argv, Options& out, std::string& error,
                    std::span<const AppOption> extras) {
    // The first argument is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Only the first equals sign splits, so "--report=a=b.json" gives the value "a=b.json".
        // The flag tells "--report=", an empty value, from "--report", whose value is the next
        // argument.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        // Gives the value after the equals sign or else the next argument, and moves i past the
        // latter so the loop does not read it as an option. The next argument is taken even when
        // it starts with a dash, so "--frames -5" reaches the range check and gets its message.
        auto value = [&](std::string_view& v) {
            if (hasInline) {
                v = inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        // "-h" is not listed because only arguments with two dashes are split; "-h=1" stays whole
        // and ends as an unknown option.
        const bool plainSwitch = arg == "--headless" || arg == "--no-plugin" || arg == "--draw-every-frame" ||
                                 arg == "--help" || arg == "--version" || arg == "--no-ads";
        if (plainSwitch && hasInline) {
            error = std::string(arg) + " takes no value";
            return false;
        }
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--no-plugin") {
            out.noPlugin = true;
        } else if (arg == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (arg == "--no-ads") {
            out.noAds = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused because -1 in this field means no limit. Zero is
            // accepted.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames takes a whole number of frames";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The 32-bit type sets the range: 4294967296 overflows and "-1" has a sign, and both
            // fail to parse. out.seed is set only on success, so a seed of 0 still differs from
            // none.
            uint32_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--report" || arg == "--screenshot" ||
                   arg == "--lang" || arg == "--assets" || arg == "--replay") {
            if (!value(v)) return false;
            // An empty string in these fields means the option was not given, so an explicit empty
            // value is refused.
            if (v.empty()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            std::string s(v);
            if (arg == "--data-dir")
                out.dataDir = s;
            else if (arg == "--script")
                out.script = s;
            else if (arg == "--report")
                out.report = s;
            else if (arg == "--screenshot")
                out.screenshot = s;
            else if (arg == "--assets")
                out.assetDir = s;
            else if (arg == "--replay")
                out.replay = s;
            else if (s == "en" || s == "ja" || s == "zh" || s == "ko")
                out.lang = s;
            else {
                error = "--lang takes en, ja, zh or ko";
                return false;
            }
        } else if (const AppOption* own = FindOption(extras, arg)) {
            std::string_view ownValue;
            // An option of the program without a value name is a plain switch. One with an
            // optional value and no equals sign skips both branches: it is stored with an empty
            // value, accepts is not asked, and the next argument is left to be read by itself.
            if (own->value.empty()) {
                if (hasInline) {
                    error = std::string(arg) + " takes no value";
                    return false;
                }
            } else if (hasInline || !own->valueOptional) {
                if (!value(ownValue)) return false;
                if (own->accepts && !own->accepts(ownValue)) {
                    error = own->refusal.empty()
                                ? std::string(arg) + " does not take " + std::string(ownValue)
                                : own->refusal;
                    return false;
                }
            }
            // The earlier entry is removed first, so a repeated option counts once, with its last
            // value, as the engine's options do.
            std::erase_if(out.extra, [&](const auto& e) { return e.first == own->name; });
            out.extra.emplace_back(own->name, std::string(ownValue));
        } else {
            // No value was taken on this path, so argv[i] is still the argument as typed, with any
            // value it carried.
            error = "unknown option " + std::string(argv[i]);
            return false;
        }
    }
    return true;
}

} // namespace eng
