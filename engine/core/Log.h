#pragma once

#include <string>
#include <string_view>

namespace eng {

// The engine's log: every line goes to standard error, warnings and errors are counted for the report.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    static int WarningCount();
    static int ErrorCount();
    // The most recent error line, for tests and the report.
    static const std::string& LastError();
    // Silences standard error (tests that provoke errors on purpose); counting goes on.
    static void SetQuiet(bool quiet);
    static void ResetCounts();
};

} // namespace eng
