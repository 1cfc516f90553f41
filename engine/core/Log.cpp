/*
 * Funnels the engine's messages through Write, which counts warnings and errors, keeps the last
 * error and prints unless quiet.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
int s_warnings = 0;
int s_errors = 0;
bool s_quiet = false;
std::string s_lastError;
} // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warn(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

void Log::Write(Level level, std::string_view message) {
    const char* tag = "info";
    if (level == Level::Warning) {
        ++s_warnings;
        tag = "warning";
    } else if (level == Level::Error) {
        ++s_errors;
        s_lastError = message;
        tag = "error";
    }
    // The length is passed along because a string_view need not end in a zero byte.
    if (!s_quiet) std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

int Log::WarningCount() {
    return s_warnings;
}
int Log::ErrorCount() {
    return s_errors;
}
const std::string& Log::LastError() {
    return s_lastError;
}
void Log::SetQuiet(bool quiet) {
    s_quiet = quiet;
}
void Log::ResetCounts() {
    // The last error text survives a reset; only the two counts go back to zero.
    s_warnings = s_errors = 0;
}

} // namespace eng
