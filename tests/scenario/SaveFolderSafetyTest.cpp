#include "GameRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace save_folder_safety {

namespace fs = std::filesystem;

const std::vector<std::string> kGame = {"--headless", "--seed", "3", "--autoplay=1", "--autoplay-cookies=4"};

// Links planted at every name the game writes through, and a replay folder that is a link to a
// folder of someone else's .txt files (more than the game keeps): after a whole game every target
// is as it was.
TEST(SaveFolderSafety, LinksPlantedInTheSaveFolderLeaveTheirTargetsAlone) {
    const fs::path root = FreshFolder("planted");
    const fs::path data = root / "data", elsewhere = root / "elsewhere", theirs = root / "theirs";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    fs::create_directories(theirs);
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(WriteWhole((theirs / ("note-" + std::to_string(i) + ".txt")).string(), "mine"));
    fs::create_directory_symlink(theirs, data / "replays");
    const std::vector<std::string> names = {".write-probe",         "analytics.log",    "window.json.tmp",
                                            "gameservice.json.tmp", "CK00SDT0.BIN.tmp", "CK00SDT1.BIN.tmp",
                                            "CK00SDT2.BIN.tmp",     "CK00SDT3.BIN.tmp"};
    for (const std::string& name : names) {
        ASSERT_TRUE(WriteWhole((elsewhere / name).string(), "untouched"));
        fs::create_symlink(elsewhere / name, data / name);
    }

    std::vector<std::string> args = kGame;
    args.insert(args.end(), {"--data-dir", data.string()});
    ASSERT_EQ(RunGame(args, (root / "err.txt").string()), 0) << ReadWhole((root / "err.txt").string());

    for (const std::string& name : names)
        EXPECT_EQ(ReadWhole((elsewhere / name).string()), "untouched") << name;
    int left = 0;
    for (const auto& e : fs::directory_iterator(theirs)) {
        EXPECT_EQ(e.path().extension(), ".txt");
        ++left;
    }
    EXPECT_EQ(left, 25);
    EXPECT_TRUE(fs::is_symlink(data / "replays"));
    // The game itself was kept all the same.
    EXPECT_TRUE(fs::is_regular_file(data / "CK00SDT0.BIN"));
    fs::remove_all(root);
}

// Runs the game under a file-size limit of 4 KiB (`ulimit -f 4`): how it ended, and what it said on
// standard error (through a pipe, which the limit does not cut).
int RunLimited(const std::vector<std::string>& args, std::string& said, bool& signalled) {
    std::vector<std::string> all{COOKIE_BIN_DIR "/cookie-stack"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 2);
        close(pipefd[0]);
        close(pipefd[1]);
        struct rlimit limit {
            4096, 4096
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    signalled = WIFSIGNALED(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A replay (about 11 KB) and a report larger than the limit fail as writes do, with a message,
// never as a kill.
TEST(SaveFolderSafety, AFileSizeLimitIsAWriteErrorNotAKill) {
    const fs::path root = FreshFolder("fsize");
    std::vector<std::string> args = kGame;
    args[3] = "--autoplay=2";
    args.insert(args.end(), {"--data-dir", (root / "data").string(), "--report", (root / "r.json").string()});
    std::string said;
    bool signalled = false;
    const int status = RunLimited(args, said, signalled);
    EXPECT_FALSE(signalled);
    EXPECT_TRUE(status == 0 || status == 1) << status;
    EXPECT_NE(said.find("replay: cannot write"), std::string::npos)
        << said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
    if (status == 1) {
        EXPECT_NE(said.find("cannot write the report"), std::string::npos);
    }
    // The record itself is small: it was kept.
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "CK00SDT0.BIN"));
    fs::remove_all(root);
}

} // namespace save_folder_safety
