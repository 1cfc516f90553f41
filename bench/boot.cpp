// Frames from start until the title screen is live, from a headless run of the program itself.
#include "engine/core/Value.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main(int, char** argv) {
    namespace fs = std::filesystem;
    const fs::path bin = fs::absolute(argv[0]).parent_path() / "cookie-stack";
    const fs::path dir = fs::temp_directory_path() / ("cookie-bench-boot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string report = (dir / "r.json").string();
    const std::string data = (dir / "D").string();
    pid_t pid = fork();
    if (pid == 0) {
        execl(bin.c_str(), bin.c_str(), "--headless", "--frames", "60", "--seed", "1", "--data-dir",
              data.c_str(), "--report", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(report);
    std::stringstream ss;
    ss << in.rdbuf();
    eng::Value r;
    std::string error;
    fs::remove_all(dir);
    if (!eng::Value::Parse(ss.str(), r, error) || !r["title"].Has("liveFrame")) {
        std::fprintf(stderr, "boot: no title frame in the report (%s)\n", error.c_str());
        return 1;
    }
    std::printf("boot.frames_to_title: %d\n", r["title"]["liveFrame"].AsInt());
    return 0;
}
