/*
 * Checks a call's arguments against a method's signature, letter by letter, before its handler
 * reads them.
 */
#include "engine/platform/DesktopMethods.h"

namespace eng {

bool DesktopArgs::Fits(const std::string& signature, const PluginArgs& args) {
    if (signature.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        const PluginValue& a = args[i];
        bool ok = false;
        switch (signature[i]) {
        case 's':
            ok = std::holds_alternative<std::string>(a);
            break;
        case 'b':
            ok = std::holds_alternative<bool>(a);
            break;
        case 'i':
            ok = std::holds_alternative<int32_t>(a);
            break;
        // A 32-bit value fits as well, because Long widens it. The reverse is refused: "i" takes
        // no int64_t.
        case 'l':
            ok = std::holds_alternative<int64_t>(a) || std::holds_alternative<int32_t>(a);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace eng
