/*
 * Reports the built-in version and picks a language code: the override first, then the locale
 * variables in order, then "en".
 */
#include "engine/platform/SystemInfo.h"

#include <cctype>
#include <cstdlib>

namespace eng {

namespace {
std::string& Override() {
    static std::string s_override;
    return s_override;
}
} // namespace

std::string SystemInfo::AppVersion() {
    return COOKIE_VERSION;
}

std::string SystemInfo::SystemLanguage() {
    if (!Override().empty()) return Override();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first letter is tested first, so an empty value is never read past its end.
        // "ja_JP.UTF-8" gives "ja".
        if (v && std::isalpha(static_cast<unsigned char>(v[0])) &&
            std::isalpha(static_cast<unsigned char>(v[1]))) {
            std::string code{static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
            // "POSIX" shortens to "po", which is no language here and ends the search.
            if (code == "c" || code == "po") break;
            return code;
        }
    }
    return "en";
}

void SystemInfo::SetLanguageOverride(std::string code) {
    Override() = std::move(code);
}

} // namespace eng
