#pragma once

#include "engine/platform/AppConfig.h"
#include "engine/platform/Options.h"

#include <string>

namespace eng {

// The program: parses the command line, opens the window, loads the boot scene and runs frames.
// Run drives Frame from a loop on the desktop and from the browser's animation frames in a page.
class App {
public:
    static int Run(const AppConfig& config, int argc, char** argv);
    // Parses the command line, opens the window and loads the boot scene; false with the exit
    // status to end with when the program cannot go on (a bad command line, no boot scene, --help).
    static bool Start(const AppConfig& config, int argc, char** argv, int& status);
    // Runs one frame; false once the program should end (frames done, window closed, quit asked).
    static bool Frame();
    // Leaves the last screenshot and the report, closes everything; returns the exit status.
    static int Finish();

    // What the program told the engine about itself (defaults until a run starts).
    static const AppConfig& Config();
    static void SetConfig(const AppConfig& config);
    static const Options& GetOptions();
    // Replaces the options without running (tests of services that read them).
    static void SetOptions(const Options& options);
    // Frames completed so far in this run.
    static long FramesRun();
    // Ends the run after this frame with `status` and `message` on standard error (the first
    // failure of a run is the one that counts). Called while the boot scene loads, the run ends
    // before its first frame.
    static void Fail(int status, const std::string& message);
    static int FailStatus();

    // Exit statuses besides 0.
    static constexpr int kStatusContent = 1;    // boot scene or required content missing, report not written
    static constexpr int kStatusUsage = 2;      // bad command line or input script
    static constexpr int kStatusWatchdog = 3;   // the program stopped making progress
    static constexpr int kStatusFolderHeld = 4; // another running copy holds the save folder
};

} // namespace eng
