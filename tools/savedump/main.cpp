// savedump: prints a save generation file, or the newest good generation of a save folder,
// as name=value lines in file order; problems with each generation go to standard error.
//   savedump FILE|FOLDER
#include "engine/core/Log.h"
#include "framework/core/KelDebug.h"
#include "tools/savedump/SaveDump.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: savedump FILE|FOLDER\n";
        return 2;
    }
    eng::Log::SetQuiet(true); // the file layer's own chatter; the tool reports for itself
    KelDebug::SetDevelopBuild(false);
    std::error_code ec;
    bool ok = std::filesystem::is_directory(argv[1], ec) ? savedump::DumpFolder(argv[1], std::cout, std::cerr)
                                                         : savedump::DumpFile(argv[1], std::cout, std::cerr);
    return ok ? 0 : 1;
}
