/*
 * Replaces, appends to and probes files through raw descriptors. WriteWhole clears old leftovers,
 * fills a fresh file from CreateTemp through WriteAll, syncs and closes it, and only then renames
 * it into place and tells Storage. Append writes in place instead, on a descriptor from OpenFile.
 * Reasons for failure travel in errno, so it must be read before another system call can change
 * it.
 */
#include "engine/platform/SafeFile.h"

#include "engine/platform/Storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Its own generator: temporary names must not draw from the game's seeded random source.
std::string RandomSuffix() {
    // Seeded once, on the first call; the process id goes into the upper 32 bits, above the
    // random_device value.
    static std::mt19937_64 generator{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out(10, 'x');
    // Without its closing null kChars has 26 + 10 = 36 entries, so the index runs from 0 to 35.
    for (char& c : out)
        c = kChars[generator() % (sizeof kChars - 1)];
    return out;
}

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

// write may take fewer bytes than asked: when 60 of 100 are taken, the next round offers the last
// 40. A call interrupted by a signal is repeated, and empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string SafeFile::FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name has an empty parent, which could be neither opened nor listed as a folder.
    return parent.empty() ? std::string(".") : parent.string();
}

int SafeFile::CreateTemp(const std::string& stem, std::string& made) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = stem + RandomSuffix();
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            made = name;
            return fd;
        }
        // Only a name already taken is worth another draw. errno is left as it is for the caller's
        // message.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool SafeFile::SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

bool SafeFile::IsRealFolder(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, and a missing path simply counts as no folder.
    return fs::is_directory(fs::symlink_status(path, ec));
}

bool SafeFile::MakeRealFolder(const std::string& path) {
    std::error_code ec;
    // The error is dropped because the check below decides, whether the folder was made now or
    // existed before.
    fs::create_directories(path, ec);
    return IsRealFolder(path);
}

void SafeFile::RemoveStaleTemps(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    // A folder that cannot be listed gives a loop with no rounds.
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // is_regular_file follows links, so links have to be ruled out separately.
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(kind) && !entry.is_symlink(kind))
            fs::remove(entry.path(), kind);
    }
}

bool SafeFile::WriteWhole(const std::string& path, std::string_view bytes, std::string* error) {
    // Must run before CreateTemp: the new file carries the same prefix and would be removed too.
    RemoveStaleTemps(path);
    std::string temp;
    int fd = CreateTemp(path + ".tmp-", temp);
    if (fd < 0) {
        SetError(error, "cannot create a file beside " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    std::string why = ok ? "" : std::strerror(errno);
    // Synced before the rename, or a crash could leave the final name on bytes that never reached
    // the device.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // close comes first in the test so that the descriptor is freed after a failure too; `ok` then
    // keeps the earlier reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    // rename replaces a link at `path` itself; what it pointed to is left alone.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, "cannot write " + path + ": " + why);
        return false;
    }
    SyncFolder(FolderOf(path));
    Storage::Changed();
    return true;
}

int SafeFile::OpenFile(const std::string& path, int flags) {
    // Not blocking while it opens, so that a pipe planted under the name cannot hold the program up.
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer is about the very file that will be
    // used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which could overwrite it.
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool SafeFile::Append(const std::string& path, std::string_view bytes, std::string* error) {
    int fd = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        SetError(error, "cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = true;
    std::string why;
    if (!WriteAll(fd, bytes)) {
        ok = false;
        why = std::strerror(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) SetError(error, "cannot write " + path + ": " + why);
    return ok;
}

bool SafeFile::CanCreateIn(const std::string& folder) {
    std::string probe;
    int fd = CreateTemp((fs::path(folder) / ".write-probe-").string(), probe);
    if (fd < 0) return false;
    bool ok = ::close(fd) == 0;
    ::unlink(probe.c_str());
    return ok;
}

} // namespace eng
