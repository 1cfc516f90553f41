// The start: frames from start until the title screen is live, and the wall time of a headless run
// that ends on that frame against a bare SDL program that opens what the headless game opens (the
// events and timer, a software renderer on a 576 x 1024 surface, the mixer on the dummy driver).
// Then the first press: START pressed in the first frame it can be, the run ending in the frame
// the play screen has come up, headless and (when DISPLAY is set) in a window.
#include "bench/Stats.h"
#include "engine/core/Value.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Median;

int Bare() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 576, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        return 1;
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

// Reads a report; false when it is missing or does not parse.
bool ReadReport(const std::string& file, eng::Value& r, std::string& error) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return eng::Value::Parse(ss.str(), r, error);
}

// Whether a screen whose node path holds `part` is in the report's screen tree.
bool Shows(const eng::Value& screens, const std::string& part) {
    for (const eng::Value& s : screens.Items())
        if (s["path"].AsString().find(part) != std::string::npos || Shows(s["children"], part)) return true;
    return false;
}

// Wall time of one child run, in milliseconds; negative when it failed.
double Run(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare") return Bare();
    const fs::path self = fs::absolute(argv[0]);
    const fs::path bin = self.parent_path() / "cookie-stack";
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-boot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string report = (dir / "r.json").string();
    auto game = [&](int frames, int n) {
        const std::string data = (dir / ("D" + std::to_string(n))).string();
        return Run({bin.string(), "--headless", "--frames", std::to_string(frames), "--seed", "1",
                    "--data-dir", data, "--report", report});
    };
    game(120, 0);
    eng::Value r;
    std::string error;
    if (!ReadReport(report, r, error) || !r["title"].Has("liveFrame")) {
        std::fprintf(stderr, "boot: no title frame in the report (%s)\n", error.c_str());
        fs::remove_all(dir);
        return 1;
    }
    const int live = r["title"]["liveFrame"].AsInt();
    // A fresh save folder each time: the start a new player sees, save files written included.
    std::vector<double> games, bares;
    for (int i = 1; i <= 7; ++i) {
        games.push_back(game(live, i));
        bares.push_back(Run({self.string(), "--bare"}));
    }

    // The first press, from a fresh save folder too: the first start's play screen (with its
    // tutorial over it) is what a new player's press opens.
    const std::string script = (dir / "first-press.txt").string();
    std::ofstream(script) << "0 tap ButtonStart\n0 wait ButtonPause\n0 quit\n";
    int pressFrames = -1;
    auto press = [&](bool window, int n) {
        const std::string data = (dir / ("P" + std::to_string(n))).string();
        std::vector<std::string> args = {bin.string(), "--seed", "1",        "--data-dir", data,
                                         "--script",   script,   "--report", report};
        if (!window) args.insert(args.begin() + 1, "--headless");
        fs::remove(report);
        const double ms = Run(args);
        eng::Value pr;
        std::string why;
        // A press the title did not take leaves the run on the title: no answer at all.
        if (ms < 0 || !ReadReport(report, pr, why) || !Shows(pr["ui"], "InGame/InGame") ||
            pr["log"]["warnings"].AsInt() != 0)
            return -1.0;
        pressFrames = pr["frames"].AsInt();
        return ms;
    };
    std::vector<double> presses, windowPresses;
    const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    // The window opens the mixer as the bare program does, on a machine with or without a sound card.
    if (window) setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int i = 1; i <= 7; ++i) {
        presses.push_back(press(false, i));
        if (window) windowPresses.push_back(press(true, 10 + i));
    }
    fs::remove_all(dir);
    auto failed = [](const std::vector<double>& runs) {
        return std::find_if(runs.begin(), runs.end(), [](double v) { return v < 0; }) != runs.end();
    };
    if (failed(games) || failed(bares) || failed(presses) || failed(windowPresses)) {
        std::fprintf(stderr, "boot: a run failed\n");
        return 1;
    }
    const double gameMs = Median(games), bareMs = Median(bares);
    std::printf("boot.frames_to_title: %d\n", live);
    std::printf("boot.title.ms: %.1f\n", gameMs);
    std::printf("boot.bare_sdl.ms: %.1f\n", bareMs);
    std::printf("boot.title.ratio: %.2f\n", bareMs > 0 ? gameMs / bareMs : 0.0);
    std::printf("boot.first_press.frames: %d\n", pressFrames);
    std::printf("boot.first_press.ms: %.1f\n", Median(presses));
    if (window) std::printf("boot.first_press.window.ms: %.1f\n", Median(windowPresses));
    return 0;
}
