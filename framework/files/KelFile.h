#pragma once

#include "framework/files/KelBinaryObject.h"
#include "framework/files/KelFileObject.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The gateway to the file system: names resolve against the app's save folder.
class KelFile {
public:
    enum class eACCESSMODE : int32_t { R = 0, W = 1, RW = 2 };
    using DateTime = std::chrono::system_clock::time_point;

    static KelFile& Instance();

    // Where the folders come from. The system root hands in the native system calls; until then
    // the save folder is the current directory and there is no external folder.
    static void SetSavePathSource(std::function<std::string()> source);
    static void SetExternalPathSource(std::function<std::string()> source);
    static void SetSaveFolder(const std::string& folder); // a fixed save folder

    static std::string GetSavePath();
    static std::string GetSavePath2();
    static std::string GetiPhoneDocumentsPath();

    // Null when the file cannot be opened; a file opened for reading must not be empty.
    std::unique_ptr<KelFileObject> Open(const std::string& filename, eACCESSMODE mode);
    std::unique_ptr<KelFileObject> Open2(const std::string& filename, eACCESSMODE mode);
    // Replaces the whole file by `bytes`: written to a temporary file beside it, synced, renamed
    // over it, then the folder synced. On any failure the file and its time stay as they were and
    // false comes back. With `newerThanTicks` >= 0 the new file's time is moved past it.
    bool WriteWhole(const std::string& filename, std::span<const uint8_t> bytes, int64_t newerThanTicks = -1);
    // True when the file is gone afterwards (a missing file is no error); false without a save folder.
    bool Delete(const std::string& filename);

    // The name-based queries below find nothing without a save folder.
    static bool IsExist(const std::string& fileName);
    // Last write time; DateTime::min() for a missing file.
    static DateTime UpdateTime(const std::string& filename);
    // The same in 100 ns ticks since 1970; 0 for a missing file.
    static int64_t UpdateTicks(const std::string& filename);
    // The same, empty for a missing file (a file may well be dated 1970 itself).
    static std::optional<int64_t> FileTicks(const std::string& filename);
    // Moves the file's write time to just after `after` when it is not already later.
    static void SetUpdateTimeAfter(const std::string& filename, int64_t afterTicks);
    static void AddLog(std::string_view) {} // hook for a file log; writes nothing

    template <class T> static std::vector<uint8_t> SerializeObject(const T& obj) {
        return KelBinaryObject::Serialize(obj);
    }
    template <class T> static std::optional<T> DeserializeObject(std::span<const uint8_t> data) {
        return KelBinaryObject::Deserialize<T>(data);
    }

    static std::string FullPath(const std::string& folder, const std::string& filename);

private:
    std::unique_ptr<KelFileObject> OpenIn(const std::string& folder, const std::string& filename,
                                          eACCESSMODE mode, const std::string& failLog);
};
