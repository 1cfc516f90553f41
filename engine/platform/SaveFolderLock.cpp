#include "engine/platform/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {

namespace {
int s_fd = -1;
bool s_held = false;
} // namespace

SaveFolderLock::Result SaveFolderLock::Acquire(const std::string& folder, std::string& error) {
    Release();
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)error;
    s_held = true;
    return Result::Held;
#else
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / kFile).string();
    // The file stays between runs; only the lock on it says whether a copy is running. A copy that
    // locked a file another one has just replaced would hold nothing, so the lock is taken again
    // until the locked file is the one in the folder.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            if (why == EWOULDBLOCK) return Result::Busy;
            error = "cannot lock " + path + ": " + std::strerror(why);
            return Result::Failed;
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            s_fd = fd;
            s_held = true;
            return Result::Held;
        }
        ::close(fd);
    }
    error = "the lock file " + path + " keeps being replaced";
    return Result::Failed;
#endif
}

void SaveFolderLock::Release() {
#ifndef __EMSCRIPTEN__
    if (s_fd >= 0) ::close(s_fd); // closing drops the lock
#endif
    s_fd = -1;
    s_held = false;
}

bool SaveFolderLock::IsHeld() {
    return s_held;
}

} // namespace eng
