#pragma once

#include "engine/platform/Options.h"

namespace eng {

// The program: parses the command line, opens the window, loads the boot scene and runs frames.
class App {
public:
    static int Run(int argc, char** argv);
    static const Options& GetOptions();
    // Replaces the options without running (tests of services that read them).
    static void SetOptions(const Options& options);
    // Frames completed so far in this run.
    static long FramesRun();

    static constexpr const char* kBootScene = "Boot";
};

} // namespace eng
