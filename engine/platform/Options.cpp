#include "engine/platform/Options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace eng {

namespace {
template <class T> bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

const AppOption* FindOption(std::span<const AppOption> options, std::string_view arg) {
    if (!arg.starts_with("--")) return nullptr;
    for (const auto& option : options)
        if (option.name == arg.substr(2)) return &option;
    return nullptr;
}
} // namespace

std::optional<std::string> Options::Extra(std::string_view name) const {
    for (const auto& [key, value] : extra)
        if (key == name) return value;
    return std::nullopt;
}

std::string Options::Usage(const AppConfig& config) {
    std::string text =
        "Usage: " + config.name +
        " [options]\n"
        "  --headless          no window: offscreen software rendering, silent audio, frames of 1/60 s\n"
        "  --frames N          quit after N frames\n"
        "  --seed N            seed the random source (a seeded headless run is deterministic)\n"
        "  --data-dir DIR      the save folder (default: $XDG_DATA_HOME/" +
        config.dataFolder +
        ")\n"
        "  --script FILE       play input from a script file\n"
        "  --report FILE       write a JSON report when the program ends\n"
        "  --screenshot FILE   save the last frame as PNG\n"
        "  --no-plugin         no native plug-in\n"
        "  --lang CODE         language override: en, ja, zh, ko\n"
        "  --assets DIR        the packaged content folder (default: next to the program)\n"
        "  --draw-every-frame  headless: draw every frame, not only those saved as pictures\n"
        "  --no-ads            the desktop's ad stand-ins show nothing; rewards are granted at once\n"
        "  --replay FILE       play a recorded game again (in a window, or with --headless)\n"
        "  --help              this list\n";
    // The program's own options go before the last line.
    const std::string helpLine = "  --help              this list\n";
    std::string own;
    for (const auto& option : config.options) {
        std::string left = "  --" + option.name;
        if (!option.value.empty())
            left += option.valueOptional ? "[=" + option.value + "]" : " " + option.value;
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        own += left + option.help + "\n";
    }
    text.insert(text.size() - helpLine.size(), own);
    return text;
}

bool Options::Parse(int argc, const char* const* argv, Options& out, std::string& error,
                    std::span<const AppOption> extras) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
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
        const bool plainSwitch =
            arg == "--headless" || arg == "--no-plugin" || arg == "--draw-every-frame" || arg == "--help";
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
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames takes a whole number of frames";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            uint32_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--report" || arg == "--screenshot" ||
                   arg == "--lang" || arg == "--assets" || arg == "--replay") {
            if (!value(v)) return false;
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
            std::erase_if(out.extra, [&](const auto& e) { return e.first == own->name; });
            out.extra.emplace_back(own->name, std::string(ownValue));
        } else {
            error = "unknown option " + std::string(argv[i]);
            return false;
        }
    }
    return true;
}

} // namespace eng
