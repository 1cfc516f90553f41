#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The program's command line.
struct Options {
    bool headless = false;        // no window: software rendering offscreen, silent audio, 1/60 s frames
    long frames = -1;             // quit after this many frames (-1: run until closed)
    std::optional<uint32_t> seed; // seed of the random source
    std::string dataDir;          // the save folder ("" : the platform's default)
    std::string script;           // input script to play
    int autoplay = 0;             // games for the built-in player (0: off)
    std::string report;           // JSON report written at exit
    std::string screenshot;       // PNG of the last frame
    bool noPlugin = false;        // no native plug-in: every platform call takes its fallback
    std::string lang;             // language override: en, ja, zh, ko
    std::string assetDir;         // the packaged content folder ("" : next to the program)
    bool drawEveryFrame = false;  // headless: draw every frame, not only those whose pixels are read
    bool help = false;

    // Parses argv; false with a message for an unknown option or a bad value.
    static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
    static const char* Usage();
};

} // namespace eng
