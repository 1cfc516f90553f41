#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// What one frame of a run saw: the frame's time step, the pointer, the back key and the other
// keys, whether the app was paused and the drawing surface's size.
struct ReplayFrame {
    float dt = 0;
    Vec2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    bool back = false;
    bool paused = false;
    uint16_t keys = 0;     // Input's key bits pressed this frame
    uint16_t keysHeld = 0; // and held down
    int width = 0;
    int height = 0;

    bool operator==(const ReplayFrame&) const = default;
};

// One frame repeated `count` times in a row: replays keep and play their frames as such runs.
struct ReplayRun {
    ReplayFrame frame;
    uint32_t count = 1;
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
    // Bounds far above any real run (about 77 hours at 60 frames a second): a file or a frame
    // count beyond them is refused, not read.
    static constexpr size_t kMaxBytes = 32u << 20;
    static constexpr uint64_t kMaxFrames = 1u << 24;
    // The largest drawing surface a replay may ask for, on either side.
    static constexpr int kMaxSide = 16384;

    std::string version;
    uint32_t seed = 0;
    std::string lang;
    std::vector<std::pair<std::string, std::string>> options; // the program's own, as given
    std::vector<ReplayFile> files;
    // Facts about the game the replay was kept for ("mode", "mission", "game"), for people and tools.
    std::vector<std::pair<std::string, std::string>> about;
    std::vector<ReplayRun> runs; // the frames in order, equal neighbours folded

    // Appends one frame, folding it into the last run when it equals that run's frame.
    void Add(const ReplayFrame& frame);
    uint64_t FrameCount() const;
    std::string ToText() const;
    // Reads a replay; false with a message naming the line for anything malformed.
    static bool Parse(std::string_view text, Replay& out, std::string& error);
};

} // namespace eng
