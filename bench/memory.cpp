// Peak resident memory of the program through a journey: the title, an endless game lost and its
// result, every menu page, a mission started. Headless always, from one frame-exact script. In a
// window (at its first size) when a display is at hand: there frames take wall time, so the game is
// played by the autoplayer and the menus by a second script with room between its taps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Frame numbers for the script; cookies let go beside the plate end the endless game.
const char* const kJourney = "10 tap ButtonStart\n61 tap ButtonClose\n120 tap ButtonClose\n"
                             "200 down 275 110\n205 move 250 250\n210 move 120 400\n215 move 30 430\n225 up\n"
                             "430 down 275 110\n435 move 250 250\n440 move 120 400\n445 move 30 430\n455 up\n"
                             "650 down 140 110\n655 move 120 250\n660 move 60 400\n665 move 30 430\n675 up\n"
                             "850 down 420 110\n855 move 300 250\n860 move 120 400\n865 move 30 430\n875 up\n"
                             "1000 tap ButtonToResult\n1300 tap ButtonTitle\n"
                             "1400 tap ButtonRecord\n1450 tap ButtonBack\n"
                             "1500 tap ButtonTrophy\n1550 tap TabMission\n1600 key back\n"
                             "1650 tap ButtonSetting\n1700 tap ButtonBack\n"
                             "1750 tap ButtonOther\n1800 tap ButtonBack\n"
                             "1850 tap ButtonMission\n1900 tap Button1_on\n"
                             "2000 down 288 115\n2005 move 200 300\n2010 move 30 430\n2020 up\n"
                             "2200 quit\n";

const char* const kMenus =
    "60 tap ButtonRecord\n150 tap ButtonBack\n240 tap ButtonTrophy\n330 tap TabMission\n"
    "420 key back\n510 tap ButtonSetting\n600 tap ButtonBack\n690 tap ButtonOther\n"
    "780 tap ButtonBack\n870 tap ButtonMission\n960 tap Button1_on\n1100 tap ButtonPause\n"
    "1190 tap ButtonPauseTitle\n1300 quit\n";

// Peak resident memory of one child run in MB; negative when it failed.
double PeakMb(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The child's chatter (no sound device and the like) is not the bench's output.
        if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int, char** argv) {
    const fs::path bin = fs::absolute(argv[0]).parent_path() / "cookie-stack";
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-memory-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string journey = (dir / "journey.txt").string(), menus = (dir / "menus.txt").string();
    std::ofstream(journey) << kJourney;
    std::ofstream(menus) << kMenus;
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {bin.string(),         "--seed", "3", "--lang", "en", "--data-dir",
                                         (dir / name).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return PeakMb(args);
    };
    const double headless = run("headless", {"--headless", "--script", journey});
    const char* display = std::getenv("DISPLAY");
    const bool windowed = display && *display;
    const double game = windowed ? run("game", {"--autoplay=1", "--autoplay-cookies=15"}) : 0;
    const double menu = windowed ? run("menus", {"--script", menus}) : 0;
    const double window = std::max(game, menu);
    fs::remove_all(dir);
    if (headless < 0 || game < 0 || menu < 0) {
        std::fprintf(stderr, "memory: a run failed\n");
        return 1;
    }
    std::printf("memory.headless.peak.mb: %.1f\n", headless);
    if (windowed) {
        std::printf("memory.window.game.peak.mb: %.1f\n", game);
        std::printf("memory.window.menus.peak.mb: %.1f\n", menu);
        std::printf("memory.window.peak.mb: %.1f\n", window);
    } else {
        std::fprintf(stderr, "memory: no display, so no window figure (set DISPLAY, e.g. to an Xvfb)\n");
    }
    return 0;
}
