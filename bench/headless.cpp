// A headless run of the program playing three autoplayed games, every frame drawn
// (--draw-every-frame) against the default, which draws only the frames whose pixels are read.
// Both runs must write the same report (the kept replay files aside).
#include "engine/core/Value.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the program with `args`; the wall-clock seconds it took, negative when it failed.
double Run(const fs::path& bin, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(bin.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// The report without the kept replay files, which are named after their folder and the time of day,
// and without what says where texts were drawn (`texts`, `screen`): a run that draws nothing has
// none of it. The rest, play and records, must not depend on drawing.
std::string ReadReport(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    eng::Value r;
    std::string error;
    if (!eng::Value::Parse(ss.str(), r, error) || !r.IsObject()) return "";
    eng::Value out = eng::Value::MakeObject();
    for (const auto& [key, value] : r.Members())
        if (key != "replay" && key != "texts" && key != "screen") out.Set(key, value);
    return out.Dump(2);
}

} // namespace

int main(int, char** argv) {
    const fs::path bin = fs::absolute(argv[0]).parent_path() / "cookie-stack";
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-headless-" + std::to_string(getpid()));
    fs::create_directories(dir);
    double seconds[2] = {0, 0};
    std::string reports[2];
    for (int every = 0; every < 2; ++every) {
        const fs::path report = dir / ("r" + std::to_string(every) + ".json");
        std::vector<std::string> args = {"--headless",
                                         "--autoplay=3",
                                         "--seed",
                                         "8",
                                         "--no-plugin",
                                         "--data-dir",
                                         (dir / ("D" + std::to_string(every))).string(),
                                         "--report",
                                         report.string()};
        if (every) args.push_back("--draw-every-frame");
        seconds[every] = Run(bin, args);
        reports[every] = ReadReport(report);
    }
    fs::remove_all(dir);
    if (seconds[0] <= 0 || seconds[1] <= 0 || reports[0].empty()) {
        std::fprintf(stderr, "headless: an autoplayed run failed\n");
        return 1;
    }
    std::fprintf(
        stderr, "headless: 3 autoplayed games in %.2f s drawing every frame, %.2f s by default; reports %s\n",
        seconds[1], seconds[0], reports[0] == reports[1] ? "identical" : "DIFFER");
    std::printf("headless.autoplay3.speedup: %.2f\n", seconds[1] / seconds[0]);
    return reports[0] == reports[1] ? 0 : 1;
}
