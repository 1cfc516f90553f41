#pragma once

#include "framework/services/KelNativeArg.h"
#include "framework/services/KelNativeObject.h"

#include "engine/platform/Plugin.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The framework's way into the app's native plug-in, by class path and method name. Every call is
// synchronous; without a plug-in (--no-plugin) or when a call fails, it gives its fallback.
class KelNativePlugin {
public:
    using Args = std::initializer_list<KelNativeArg>;

    // Whether this run has a native plug-in at all.
    static bool IsAvailable();

    // The current activity of the engine's player class (class path and field from the build
    // settings); null without a plug-in.
    static KelNativeObject CurrentActivity();
    // A class-wide object field of a plug-in class; null when absent.
    static KelNativeObject GetStatic(std::string_view classPath, std::string_view field);
    // A new object of a plug-in class (the system bridge, the ad bridge); null on failure.
    static KelNativeObject NewObject(std::string_view classPath);
    // The system bridge class of the build settings, made new; null on failure.
    static KelNativeObject NewSystemBridge();
    // The ad bridge class of the build settings, made new; null on failure.
    static KelNativeObject NewAdBridge();

    // Class-wide methods, with the fallbacks of KelNativeObject.
    static bool CallStatic(std::string_view classPath, std::string_view method, Args args = {});
    static bool CallStaticBool(std::string_view classPath, std::string_view method, bool fallback,
                               Args args = {});
    static int CallStaticInt(std::string_view classPath, std::string_view method, int fallback,
                             Args args = {});
    static int64_t CallStaticLong(std::string_view classPath, std::string_view method, int64_t fallback,
                                  Args args = {});
    static std::string CallStaticString(std::string_view classPath, std::string_view method,
                                        std::string_view fallback, Args args = {});

    // Hands a web address to the platform's browser; false without a plug-in or when refused.
    static bool OpenURL(std::string_view url);

private:
    friend class KelNativeObject;
    using Result = std::optional<eng::PluginValue>;

    // One call on `object`, or class-wide on `classPath` when object is 0; nullopt when skipped
    // (no plug-in) or failed (logged once per method).
    static Result Invoke(int object, std::string_view classPath, std::string_view method, Args args);
    static bool ToBool(const Result& result, std::string_view method, bool fallback);
    static int ToInt(const Result& result, std::string_view method, int fallback);
    static int64_t ToLong(const Result& result, std::string_view method, int64_t fallback);
    static std::string ToString(const Result& result, std::string_view method, std::string_view fallback);
};
