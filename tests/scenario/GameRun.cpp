/*
 * Starts the game for the scenario tests and handles their folders and files. The shorter RunGame
 * forms pass empty file names, meaning no redirection, down to the longest, which waits for the
 * game to end, so its output files can be read straight after.
 */
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

int RunGame(const std::vector<std::string>& args) {
    return RunGame(args, "");
}

int RunGame(const std::vector<std::string>& args, const std::string& errorFile) {
    return RunGame(args, errorFile, "");
}

int RunGame(const std::vector<std::string>& args, const std::string& errorFile,
            const std::string& outputFile) {
    std::vector<std::string> all{COOKIE_BIN_DIR "/cookie-stack"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must not change or go away before execv.
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!errorFile.empty()) {
            int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) dup2(fd, 2);
        }
        if (!outputFile.empty()) {
            int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) dup2(fd, 1);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit keeps the child from flushing buffers copied from
        // the test process.
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    // A game killed by a signal gives -1, which no normal exit status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FreshFolder(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's folders.
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("cookie-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteWhole(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << text);
}

bool ReadReport(const std::string& file, eng::Value& out) {
    std::string error;
    return eng::Value::Parse(ReadWhole(file), out, error);
}
