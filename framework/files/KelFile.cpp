#include "framework/files/KelFile.h"

#include "engine/platform/FileTime.h"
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
    SaveSource() = source ? std::move(source) : [] { return std::string("."); };
}

void KelFile::SetExternalPathSource(std::function<std::string()> source) {
    ExternalSource() = source ? std::move(source) : [] { return std::string(); };
}

void KelFile::SetSaveFolder(const std::string& folder) {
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
    if (!folder.empty() && !KelFileFaults::TakeOpenFailure()) {
        const char* how = mode == eACCESSMODE::R   ? "rb"
                          : mode == eACCESSMODE::W ? "wb"
                          : exists                 ? "r+b"
                                                   : "w+b";
        stream = std::fopen(path.c_str(), how);
    }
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
    const std::string temp = TempName(filename);
    auto file = Open(temp, eACCESSMODE::W);
    if (!file) return false;
    bool written = file->WriteByte(bytes);
    written = file->Flush() && written;
    written = file->Close() && written;
    std::error_code ec;
    if (written && newerThanTicks >= 0) {
        std::chrono::sys_time<Ticks> sys{Ticks(newerThanTicks + 1)};
        if (UpdateTicks(temp) <= newerThanTicks)
            fs::last_write_time(SavedPath(temp), eng::FileTimeFromSys(sys), ec);
    }
    if (written && !KelFileFaults::TakeFailure(KelFileFaults::Step::Rename))
        fs::rename(SavedPath(temp), target, ec);
    else
        ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        KelDebug::LogE("File.Write Faile(" + target + ")");
        fs::remove(SavedPath(temp), ec);
        return false;
    }
    // The rename itself reaches the device only with the folder; the file is in place either way.
    int dir = ::open(GetSavePath().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0) KelDebug::LogW("File.Sync Faile(" + GetSavePath() + ")");
    if (dir >= 0) ::close(dir);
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
    return std::chrono::time_point_cast<DateTime::duration>(eng::FileTimeToSys(*t));
}

int64_t KelFile::UpdateTicks(const std::string& filename) {
    auto t = WriteTime(SavedPath(filename));
    if (!t) return 0;
    auto sys = eng::FileTimeToSys(*t);
    return std::chrono::duration_cast<Ticks>(sys.time_since_epoch()).count();
}

void KelFile::SetUpdateTimeAfter(const std::string& filename, int64_t afterTicks) {
    std::string path = SavedPath(filename);
    if (!WriteTime(path) || UpdateTicks(filename) > afterTicks) return;
    std::chrono::sys_time<Ticks> sys{Ticks(afterTicks + 1)};
    std::error_code ec;
    fs::last_write_time(path, eng::FileTimeFromSys(sys), ec);
}
