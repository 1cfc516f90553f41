#include "framework/files/KelFile.h"

#include "engine/platform/FileTime.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/Storage.h"
#include "framework/core/KelDebug.h"
#include "framework/files/KelFileFaults.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::function<std::string()>& SaveSource() {
    static std::function<std::string()> source = [] { return std::string("."); };
    return source;
}

std::function<std::string()>& ExternalSource() {
    static std::function<std::string()> source = [] { return std::string(); };
    return source;
}

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// The full path of a name in the save folder; empty without a save folder, so that no name
// turns into a path at the root.
std::string SavedPath(const std::string& filename) {
    std::string folder = KelFile::GetSavePath();
    return folder.empty() ? std::string() : KelFile::FullPath(folder, filename);
}

// Opens the last part of the path without following a link, so a link planted under a save name
// is neither read nor written through.
std::FILE* OpenNoFollow(const std::string& path, KelFile::eACCESSMODE mode, bool exists) {
    using Mode = KelFile::eACCESSMODE;
    int flags = mode == Mode::R   ? O_RDONLY
                : mode == Mode::W ? O_WRONLY | O_CREAT | O_TRUNC
                                  : O_RDWR | O_CREAT;
    int fd = eng::SafeFile::OpenFile(path, flags);
    if (fd < 0) return nullptr;
    const char* how = mode == Mode::R ? "rb" : mode == Mode::W ? "wb" : exists ? "r+b" : "w+b";
    std::FILE* stream = ::fdopen(fd, how);
    if (!stream) ::close(fd);
    return stream;
}

// Times as a coarse file system keeps them (test clocks only).
void KeepClockResolution(const std::string& path) {
    int64_t resolution = KelFileFaults::TimeResolution();
    if (resolution <= 1) return;
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec) return;
    int64_t ticks = std::chrono::duration_cast<Ticks>(eng::FileTimeToSys(t).time_since_epoch()).count();
    int64_t floored = ticks - ((ticks % resolution) + resolution) % resolution;
    fs::last_write_time(path, eng::FileTimeFromSys(std::chrono::sys_time<Ticks>{Ticks(floored)}), ec);
}

// Gives no time for an empty path, for anything but a regular file, or when the file system
// reports an error; the callers turn that into their own missing-file values.
std::optional<fs::file_time_type> WriteTime(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return t;
}

} // namespace

KelFile& KelFile::Instance() {
    static KelFile instance;
    return instance;
}

void KelFile::SetSavePathSource(std::function<std::string()> source) {
    // An empty function is swapped for the default because calling an empty std::function throws.
    SaveSource() = source ? std::move(source) : [] { return std::string("."); };
}

void KelFile::SetExternalPathSource(std::function<std::string()> source) {
    ExternalSource() = source ? std::move(source) : [] { return std::string(); };
}

void KelFile::SetSaveFolder(const std::string& folder) {
    // The folder is captured by value, so the caller's string may go away.
    SaveSource() = [folder] { return folder; };
}

std::string KelFile::GetSavePath() {
    return SaveSource()();
}
std::string KelFile::GetSavePath2() {
    return ExternalSource()();
}

std::string KelFile::GetiPhoneDocumentsPath() {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/Documents";
}

std::string KelFile::FullPath(const std::string& folder, const std::string& filename) {
    return folder + "/" + filename;
}

std::unique_ptr<KelFileObject> KelFile::Open(const std::string& filename, eACCESSMODE mode) {
    return OpenIn(GetSavePath(), filename, mode,
                  "File.Open Faile(" + FullPath(GetSavePath(), filename) + ")");
}

std::unique_ptr<KelFileObject> KelFile::Open2(const std::string& filename, eACCESSMODE mode) {
    std::string folder = GetSavePath2();
    // Returning here, ahead of OpenIn, means an absent external folder logs no failure.
    if (folder.empty()) return nullptr;
    return OpenIn(folder, filename, mode, "File.Open2 Error----------" + FullPath(folder, filename));
}

std::unique_ptr<KelFileObject> KelFile::OpenIn(const std::string& folder, const std::string& filename,
                                               eACCESSMODE mode, const std::string& failLog) {
    std::string path = FullPath(folder, filename);
    std::error_code ec;
    bool exists = fs::is_regular_file(path, ec);
    if (mode == eACCESSMODE::R && !exists) return nullptr;

    // An absent save folder (no native bridge) must not turn names into paths at the root.
    std::FILE* stream = nullptr;
    if (!folder.empty() && (mode == eACCESSMODE::R || !KelFileFaults::TakeOpenFailure()))
        stream = OpenNoFollow(path, mode, exists);
    if (!stream) {
        KelDebug::LogE(failLog);
        KelDebug::Log("FileStream Open faile");
        return nullptr;
    }

    using Access = KelFileObject::Access;
    using Opening = KelFileObject::Opening;
    Access access = mode == eACCESSMODE::R   ? Access::Read
                    : mode == eACCESSMODE::W ? Access::Write
                                             : Access::ReadWrite;
    Opening opening = mode == eACCESSMODE::R   ? Opening::OpenExisting
                      : mode == eACCESSMODE::W ? Opening::CreateOrEmpty
                                               : Opening::OpenOrCreate;
    int32_t length = KelFileObject::StreamSize(stream);
    auto file = std::make_unique<KelFileObject>(stream, path, filename, access, opening, length);

    if (mode == eACCESSMODE::W)
        KelDebug::Log("File.OpenW--------------(" + std::to_string(length) + ")-------------" + path);
    else if (mode == eACCESSMODE::R)
        KelDebug::Log("File.OpenR--------------(" + std::to_string(length) + ")-------------" + path);
    if (mode == eACCESSMODE::R && length == 0) {
        file->Close();
        KelDebug::Log("FileStream Open faile");
        return nullptr;
    }
    KelDebug::Log("FileStream OpenOk");
    return file;
}

bool KelFile::WriteWhole(const std::string& filename, std::span<const uint8_t> bytes,
                         int64_t newerThanTicks) {
    std::string target = SavedPath(filename);
    if (target.empty()) return false;
    // A new file of its own, under a random name: nothing planted beside the target is written through.
    eng::SafeFile::RemoveStaleTemps(target);
    std::string tempPath;
    int fd = KelFileFaults::TakeOpenFailure() ? -1 : eng::SafeFile::CreateTemp(target + ".tmp-", tempPath);
    std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!stream) {
        if (fd >= 0) ::close(fd);
        if (!tempPath.empty()) ::unlink(tempPath.c_str());
        KelDebug::LogE("File.Open Faile(" + target + ".tmp)");
        KelDebug::Log("FileStream Open faile");
        return false;
    }
    KelDebug::Log("File.OpenW--------------(0)-------------" + tempPath);
    KelFileObject file(stream, tempPath, filename, KelFileObject::Access::Write,
                       KelFileObject::Opening::CreateOrEmpty, 0);
    bool written = file.WriteByte(bytes);
    written = file.Flush() && written;
    written = file.Close() && written;
    std::error_code ec;
    if (written && newerThanTicks >= 0) {
        auto t = WriteTime(tempPath);
        int64_t ticks =
            t ? std::chrono::duration_cast<Ticks>(eng::FileTimeToSys(*t).time_since_epoch()).count() : 0;
        if (ticks <= newerThanTicks) {
            std::chrono::sys_time<Ticks> sys{Ticks(newerThanTicks + 1)};
            fs::last_write_time(tempPath, eng::FileTimeFromSys(sys), ec);
        }
    }
    if (written) KeepClockResolution(tempPath);
    if (written && !KelFileFaults::TakeFailure(KelFileFaults::Step::Rename))
        fs::rename(tempPath, target, ec);
    else
        ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        KelDebug::LogE("File.Write Faile(" + target + ")");
        fs::remove(tempPath, ec);
        return false;
    }
    // The rename reaches the device only with the folder that holds the file; it is in place either way.
    const std::string folder = eng::SafeFile::FolderOf(target);
    if (!eng::SafeFile::SyncFolder(folder)) KelDebug::LogW("File.Sync Faile(" + folder + ")");
    eng::Storage::Changed();
    return true;
}

bool KelFile::Delete(const std::string& filename) {
    std::string path = SavedPath(filename);
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        KelDebug::LogE("File.Delete Faile(" + path + ")");
    else
        eng::Storage::Changed();
    return !ec;
}

bool KelFile::IsExist(const std::string& fileName) {
    std::string path = SavedPath(fileName);
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return true;
    KelDebug::LogW("File not exist:" + path);
    return false;
}

KelFile::DateTime KelFile::UpdateTime(const std::string& filename) {
    auto t = WriteTime(SavedPath(filename));
    if (!t) return DateTime::min();
    // The file clock may tick at another rate than the system clock, hence the cast to DateTime's
    // own duration.
    return std::chrono::time_point_cast<DateTime::duration>(eng::FileTimeToSys(*t));
}

int64_t KelFile::UpdateTicks(const std::string& filename) {
    return FileTicks(filename).value_or(0);
}

std::optional<int64_t> KelFile::FileTicks(const std::string& filename) {
    auto t = WriteTime(SavedPath(filename));
    if (!t) return std::nullopt;
    auto sys = eng::FileTimeToSys(*t);
    return std::chrono::duration_cast<Ticks>(sys.time_since_epoch()).count();
}

void KelFile::SetUpdateTimeAfter(const std::string& filename, int64_t afterTicks) {
    std::string path = SavedPath(filename);
    // A file whose time equals afterTicks is moved as well: at afterTicks = 500, a time of 500
    // becomes 501. A missing file is left missing.
    if (!WriteTime(path) || UpdateTicks(filename) > afterTicks) return;
    std::chrono::sys_time<Ticks> sys{Ticks(afterTicks + 1)};
    std::error_code ec;
    fs::last_write_time(path, eng::FileTimeFromSys(sys), ec);
}
