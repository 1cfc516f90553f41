#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// One argument or result of a native plug-in call: nothing, bool, int, 64-bit integer or UTF-8 text.
using PluginValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;
using PluginArgs = std::vector<PluginValue>;

// A handle on one object of the plug-in (the app's activity, a bridge made from a class path).
// 0 is no object.
using PluginObject = int;

// The app's native plug-in, reached by method name. Calls are synchronous and made on the main
// thread; anything slow (ads, sign-in, pages) runs inside the plug-in and is polled for.
class Plugin {
public:
    virtual ~Plugin() = default;

    // A class-wide object field, such as the current activity of the player class; 0 when absent.
    virtual PluginObject GetStaticObject(std::string_view classPath, std::string_view field) = 0;
    // A new object of a plug-in class; 0 when the class is unknown or its making failed.
    virtual PluginObject NewObject(std::string_view classPath) = 0;
    // Calls `method` on `object`. The result is an empty PluginValue for a method without result;
    // nullopt when the object or method is unknown, the arguments do not fit, or the call failed.
    virtual std::optional<PluginValue> Call(PluginObject object, std::string_view method,
                                            const PluginArgs& args) = 0;
    // Calls a class-wide method of a plug-in class; nullopt as for Call.
    virtual std::optional<PluginValue> CallStatic(std::string_view classPath, std::string_view method,
                                                  const PluginArgs& args) = 0;
    // Hands a web address to the platform's browser; false when it was refused or could not be opened.
    virtual bool OpenUrl(std::string_view url) = 0;

    // The plug-in of this run, made on first use from the program's options; null with --no-plugin.
    static Plugin* Get();
    // Replaces the plug-in of this run (tests, another platform); null leaves the run without one.
    static void Set(std::unique_ptr<Plugin> plugin);
    // Forgets the plug-in; the next Get() makes one from the options again.
    static void Reset();
};

} // namespace eng
