#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// One entry of the debug log.
struct LogInfo {
    enum class TypeFlags : int32_t { Default = 1, Warning = 2, Error = 4 };

    TypeFlags TypeFlag = TypeFlags::Default;
    std::string MessageText;
};

// The framework's log. In a development build every line goes to the engine's log and into a ring
// of the last 100 entries; a release build records nothing. Warnings and errors are passed on to
// the engine's log in every build, so the program's report counts them either way.
class KelDebug {
public:
    static constexpr size_t RingSize = 100;

    static void Log(std::string_view messageText);
    static void LogW(std::string_view messageText);
    static void LogE(std::string_view messageText);
    // Replaces "{0}", "{1}", ... by the arguments; an index without an argument stays as it is.
    static void LogFormat(std::string_view format, const std::vector<std::string>& args);

    static void SetLog(std::string_view messageText, LogInfo::TypeFlags logTypeFlag);
    static void AddLog(std::string_view messageText, LogInfo::TypeFlags logTypeFlag);
    static uint32_t LogCount();
    // Entries of exactly that kind, oldest first; any other flag gives all entries.
    static std::vector<LogInfo> GetLogInfos(LogInfo::TypeFlags typeFlag);
    static void Initialize() {}

    // The build kind: a development build unless compiled with NDEBUG; tests switch it.
    static bool IsDevelopBuild();
    static void SetDevelopBuild(bool develop);
    // Empties the ring (tests only; the game never clears it).
    static void ClearForTest();

    static std::string Format(std::string_view format, const std::vector<std::string>& args);

private:
    static std::deque<LogInfo> _logInfos;
};
