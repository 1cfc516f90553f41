/*
 * Sends messages to the engine log and keeps recent ones in a bounded in-memory list that
 * GetLogInfos copies out. Warnings and errors reach the engine log in every build, while plain
 * messages and all storing in the list depend on the develop switch.
 */
#include "framework/core/KelDebug.h"

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"

std::deque<LogInfo> KelDebug::_logInfos;

namespace {
#ifdef NDEBUG
// Only the starting value for this build type; SetDevelopBuild can change it at run time.
bool s_develop = false;
#else
bool s_develop = true;
#endif
} // namespace

bool KelDebug::IsDevelopBuild() {
    return s_develop;
}
void KelDebug::SetDevelopBuild(bool develop) {
    s_develop = develop;
}
void KelDebug::ClearForTest() {
    _logInfos.clear();
}

void KelDebug::Log(std::string_view messageText) {
    if (s_develop) SetLog(messageText, LogInfo::TypeFlags::Default);
}

void KelDebug::LogW(std::string_view messageText) {
    eng::Log::Warn(messageText);
    // Only the stored copy carries the colour markup; the engine log above gets the bare text.
    if (s_develop)
        AddLog("<color=#808000>[WRN]" + std::string(messageText) + "</color>", LogInfo::TypeFlags::Warning);
}

void KelDebug::LogE(std::string_view messageText) {
    eng::Log::Error(messageText);
    if (s_develop)
        AddLog("<color=#804000>[ERR]" + std::string(messageText) + "</color>", LogInfo::TypeFlags::Error);
}

void KelDebug::LogFormat(std::string_view format, const std::vector<std::string>& args) {
    // The switch is tested first, so no text is built when logging is off.
    if (s_develop) SetLog(Format(format, args), LogInfo::TypeFlags::Default);
}

// Replaces {n} with args[n] in one pass, so braces inside an argument are not expanded. With args
// a and b, "{1}-{0}" gives "b-a", while "{2}" and "{}" stay as written.
std::string KelDebug::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Needs one to nine characters between the braces, which also keeps the index from
            // overflowing.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 10) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies just one character, so a later brace still gets its chance: "{{0}}" with argument
        // a becomes "{a}".
        out += format[i++];
    }
    return out;
}

void KelDebug::SetLog(std::string_view messageText, LogInfo::TypeFlags logTypeFlag) {
    switch (logTypeFlag) {
    case LogInfo::TypeFlags::Warning:
        eng::Log::Warn(messageText);
        break;
    case LogInfo::TypeFlags::Error:
        eng::Log::Error(messageText);
        break;
    default:
        eng::Log::Info(messageText);
        break;
    }
    AddLog(messageText, logTypeFlag);
}

void KelDebug::AddLog(std::string_view messageText, LogInfo::TypeFlags logTypeFlag) {
    // Dropping the oldest entry before adding keeps the list at RingSize or fewer.
    if (_logInfos.size() >= RingSize) _logInfos.pop_front();
    _logInfos.push_back(LogInfo{logTypeFlag, std::string(messageText)});
}

uint32_t KelDebug::LogCount() {
    return static_cast<uint32_t>(_logInfos.size());
}

std::vector<LogInfo> KelDebug::GetLogInfos(LogInfo::TypeFlags typeFlag) {
    // Only Warning and Error filter; any other flag, Default included, returns every entry, oldest
    // first.
    bool filter = typeFlag == LogInfo::TypeFlags::Warning || typeFlag == LogInfo::TypeFlags::Error;
    std::vector<LogInfo> result;
    for (const LogInfo& info : _logInfos)
        if (!filter || info.TypeFlag == typeFlag) result.push_back(info);
    return result;
}

ENG_REGISTER_CLASS_STATE(KelDebug, &KelDebug::ClearForTest);
