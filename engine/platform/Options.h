#pragma once

#include "engine/platform/AppConfig.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The program's command line.
struct Options {
    bool headless = false;        // no window: software rendering offscreen, silent audio, 1/60 s frames
    long frames = -1;             // quit after this many frames (-1: run until closed)
    std::optional<uint32_t> seed; // seed of the random source
    std::string dataDir;          // the save folder ("" : the platform's default)
    std::string script;           // input script to play
    std::string report;           // JSON report written at exit
    std::string screenshot;       // PNG of the last frame
    bool noPlugin = false;        // no native plug-in: every platform call takes its fallback
    std::string lang;             // language override: en, ja, zh, ko
    std::string assetDir;         // the packaged content folder ("" : next to the program)
    bool drawEveryFrame = false;  // headless: draw every frame, not only those whose pixels are read
    bool noAds = false;           // the desktop's ad stand-ins show nothing; rewards are granted at once
    std::string replay;           // a recorded run to play again instead of the player's input
    bool help = false;
    bool version = false; // print the version and end
    // The program's own options that were given, by name, with their values ("" when none).
    std::vector<std::pair<std::string, std::string>> extra;

    // The value of one of the program's own options, if it was given.
    std::optional<std::string> Extra(std::string_view name) const;

    // Parses argv, with the program's own options beside the engine's; false with a message for an
    // unknown option or a bad value.
    static bool Parse(int argc, const char* const* argv, Options& out, std::string& error,
                      std::span<const AppOption> extras = {});
    // The option list within 80 columns, named after the program, with its own options, its keys,
    // its folders and its exit statuses.
    static std::string Usage(const AppConfig& config = {});
};

} // namespace eng
