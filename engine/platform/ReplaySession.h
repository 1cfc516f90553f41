#pragma once

#include "engine/platform/Options.h"
#include "engine/platform/Replay.h"

#include <string>

namespace eng {

// Records every run from its first frame, or plays a recorded one back in its place. A replay
// starts from the save folder's files as they were, in a folder of its own, with the seed,
// language and program options of the run it came from, so the same frames make the same game.
class ReplaySession {
public:
    // Before the window opens: with --replay, reads the file and sets the options up to repeat the
    // run; otherwise starts recording. False with a message (the command line's fault) when the
    // replay cannot be played.
    static bool Begin(const AppConfig& config, Options& options, std::string& error);
    // After the frame's input is read and its time step known: records them, or, when playing,
    // puts the replay's in their place. False once the replay has played its last frame.
    static bool Frame(float& dt);
    // At the end of the run: removes the folder a replay played in, when it made one.
    static void End();

    static bool Playing();
    // Whether the run's seed was given rather than drawn: such a run repeats exactly.
    static bool SeedGiven();
    static const std::string& PlayingFile();
    // The run so far, header and frames, ready to keep as a replay.
    static const Replay& Recorded();
    // The save folder's files, as a replay keeps them (top level, small ones only).
    static std::vector<ReplayFile> ReadSaveFiles(const std::string& folder);
    // The save folder a run of these options uses.
    static std::string SaveFolder(const Options& options);
};

} // namespace eng
