#pragma once

#include <string>

namespace eng {

// Facts about the program and the machine it runs on.
class SystemInfo {
public:
    static std::string AppVersion();
    // "en", "ja", "zh", "ko", or another two-letter code: the --lang override, else the locale.
    static std::string SystemLanguage();
    static void SetLanguageOverride(std::string code);
};

} // namespace eng
