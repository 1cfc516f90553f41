#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// What one frame of a run saw: the frame's time step, the pointer, the back key, whether the app
// was paused and the drawing surface's size.
struct ReplayFrame {
    float dt = 0;
    Vec2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    bool back = false;
    bool paused = false;
    int width = 0;
    int height = 0;

    bool operator==(const ReplayFrame&) const = default;
};

// A file the save folder held when the run began, so a replay starts from the same records.
struct ReplayFile {
    std::string name;
    std::string bytes;
    int64_t modified = 0; // nanoseconds of the file clock: the newest save slot is found by it
};

// A recorded run from its first frame, as a small text file: a header (program version, seed,
// language, the program's own options, the save folder's files, the mode and mission of the game
// it was kept for) and one line a frame, identical frames folded into one line.
struct Replay {
    std::string version;
    uint32_t seed = 0;
    std::string lang;
    std::vector<std::pair<std::string, std::string>> options; // the program's own, as given
    std::vector<ReplayFile> files;
    // Facts about the game the replay was kept for ("mode", "mission", "game"), for people and tools.
    std::vector<std::pair<std::string, std::string>> about;
    std::vector<ReplayFrame> frames;

    std::string ToText() const;
    // Reads a replay; false with a message naming the line for anything malformed.
    static bool Parse(std::string_view text, Replay& out, std::string& error);
};

} // namespace eng
