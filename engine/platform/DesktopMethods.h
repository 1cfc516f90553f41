#pragma once

#include "engine/platform/Plugin.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

// The table of native methods the desktop plug-in answers, filled by one group at a time
// (DesktopActivity, DesktopSystem, DesktopAds, DesktopGameService).
struct DesktopMethod {
    using Handler = std::function<std::optional<PluginValue>(const PluginArgs&)>;
    std::string signature; // one letter per argument: s string, b bool, i int, l 64-bit
    Handler handler;
};
using DesktopMethodTable = std::map<std::string, DesktopMethod, std::less<>>;

namespace DesktopArgs {

// The result of a method that has none.
inline const std::optional<PluginValue> kDone = PluginValue{};

// Argument `i`, already checked against the method's signature.
inline const std::string& Str(const PluginArgs& args, size_t i) {
    return std::get<std::string>(args[i]);
}
inline int64_t Long(const PluginArgs& args, size_t i) {
    if (const auto* l = std::get_if<int64_t>(&args[i])) return *l;
    return std::get<int32_t>(args[i]);
}
// Whether the arguments fit the signature.
bool Fits(const std::string& signature, const PluginArgs& args);

} // namespace DesktopArgs

} // namespace eng
