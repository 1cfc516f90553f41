#include "GameRun.h"

#include "engine/platform/SaveFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Another running copy, as far as the save folder can tell: its lock file held.
class HeldFolder {
public:
    explicit HeldFolder(const std::string& folder) {
        fs::create_directories(folder);
        m_fd = ::open((fs::path(folder) / eng::SaveFolderLock::kFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                      0600);
        m_locked = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFolder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

TEST(SaveFolderLockRunTest, ASecondCopyOnAHeldFolderEndsWithStatusFourAndTouchesNothing) {
    const std::string dir = FreshFolder("folder_lock");
    const std::string data = dir + "/D";
    const std::vector<std::string> run{
        "--headless", "--autoplay=1", "--autoplay-cookies=3", "--seed", "1", "--data-dir", data};
    {
        HeldFolder held(data);
        ASSERT_TRUE(held.Locked());
        EXPECT_EQ(RunGame(run, dir + "/err.txt"), 4);
        const std::string err = ReadWhole(dir + "/err.txt");
        EXPECT_NE(err.find("Cookie Stack is already running"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        size_t files = 0;
        for (const auto& e : fs::directory_iterator(data))
            files += e.path().filename() != eng::SaveFolderLock::kFile;
        EXPECT_EQ(files, 0u) << "the held folder gained files";
    }
    // Released (as when the other copy ends or dies): the folder is free again, and the lock file
    // a run leaves behind is no save file that its replay carries.
    ASSERT_EQ(RunGame(run), 0);
    ASSERT_EQ(RunGame(run), 0);
    std::string replays;
    for (const auto& e : fs::directory_iterator(data + "/replays"))
        if (e.is_regular_file()) replays += ReadWhole(e.path().string());
    EXPECT_NE(replays.find("\nfile CK00SDT"), std::string::npos);
    EXPECT_EQ(replays.find(eng::SaveFolderLock::kFile), std::string::npos);
}

} // namespace
