/*
 * Carries calls between the game and the engine's plug-in. Static calls and the calls of
 * KelNativeObject meet in Invoke, which converts the arguments, picks the object or the class as
 * target and logs a failure. Its optional result then goes to a converter such as ToInt, which
 * gives the fallback when there is no answer or one of the wrong type. Without a plug-in, calls
 * fail quietly and object requests give null handles.
 */
#include "framework/services/KelNativePlugin.h"

#include "framework/services/KelBuildSettings.h"

#include "framework/core/KelDebug.h"

#include <limits>
#include <set>
#include <type_traits>

namespace {

// Each argument is unpacked to its held type, so a bool, an int, a 64-bit integer or a text
// reaches the plug-in as that type.
eng::PluginArgs ToPluginArgs(KelNativePlugin::Args args) {
    eng::PluginArgs out;
    out.reserve(args.size());
    for (const KelNativeArg& arg : args)
        std::visit([&](const auto& v) { out.emplace_back(v); }, arg.Get());
    return out;
}

// A failing method is reported once: some are called every frame.
void ReportOnce(std::string_view method, std::string_view what) {
    // The set lives as long as the process and its key joins method and message, so a method that
    // fails and also answers with a wrong type gets one line for each.
    static std::set<std::string, std::less<>> s_reported;
    std::string key = std::string(method) + "|" + std::string(what);
    if (!s_reported.insert(key).second) return;
    KelDebug::LogW("KelNativePlugin: " + std::string(method) + " " + std::string(what));
}

} // namespace

bool KelNativePlugin::IsAvailable() {
    return eng::Plugin::Get() != nullptr;
}

// Both the class and the field come from the build settings. If they are empty or wrong, the
// handle may be null, and its calls then give their fallbacks.
KelNativeObject KelNativePlugin::CurrentActivity() {
    const KelBuildSettings& settings = KelBuildSettings::Get();
    return GetStatic(settings.playerClass, settings.activityField);
}

KelNativeObject KelNativePlugin::GetStatic(std::string_view classPath, std::string_view field) {
    eng::Plugin* plugin = eng::Plugin::Get();
    // A platform without a plug-in is a normal case and is not logged, unlike a plug-in that gives
    // no object below.
    if (!plugin) return {};
    KelNativeObject object(plugin->GetStaticObject(classPath, field));
    if (!object) ReportOnce(field, "is not a field of " + std::string(classPath));
    return object;
}

KelNativeObject KelNativePlugin::NewObject(std::string_view classPath) {
    eng::Plugin* plugin = eng::Plugin::Get();
    if (!plugin) return {};
    KelNativeObject object(plugin->NewObject(classPath));
    if (!object) ReportOnce(classPath, "could not be made");
    return object;
}

KelNativeObject KelNativePlugin::NewSystemBridge() {
    return NewObject(KelBuildSettings::Get().systemBridgeClass);
}

KelNativeObject KelNativePlugin::NewAdBridge() {
    return NewObject(KelBuildSettings::Get().adBridgeClass);
}

bool KelNativePlugin::CallStatic(std::string_view classPath, std::string_view method, Args args) {
    // Tells whether the call went through, not what it answered: a method that answers false still
    // gives true here.
    return Invoke(0, classPath, method, args).has_value();
}

bool KelNativePlugin::CallStaticBool(std::string_view classPath, std::string_view method, bool fallback,
                                     Args args) {
    return ToBool(Invoke(0, classPath, method, args), method, fallback);
}

int KelNativePlugin::CallStaticInt(std::string_view classPath, std::string_view method, int fallback,
                                   Args args) {
    return ToInt(Invoke(0, classPath, method, args), method, fallback);
}

int64_t KelNativePlugin::CallStaticLong(std::string_view classPath, std::string_view method, int64_t fallback,
                                        Args args) {
    return ToLong(Invoke(0, classPath, method, args), method, fallback);
}

std::string KelNativePlugin::CallStaticString(std::string_view classPath, std::string_view method,
                                              std::string_view fallback, Args args) {
    return ToString(Invoke(0, classPath, method, args), method, fallback);
}

bool KelNativePlugin::OpenURL(std::string_view url) {
    eng::Plugin* plugin = eng::Plugin::Get();
    return plugin && plugin->OpenUrl(url);
}

KelNativePlugin::Result KelNativePlugin::Invoke(int object, std::string_view classPath,
                                                std::string_view method, Args args) {
    eng::Plugin* plugin = eng::Plugin::Get();
    if (!plugin) return std::nullopt;
    eng::PluginArgs pluginArgs = ToPluginArgs(args);
    // Object id 0 marks a static call, and `classPath` is used only then. For any other id the
    // method is called on that object.
    Result result = object != 0 ? plugin->Call(object, method, pluginArgs)
                                : plugin->CallStatic(classPath, method, pluginArgs);
    if (!result) ReportOnce(method, "failed");
    return result;
}

bool KelNativePlugin::ToBool(const Result& result, std::string_view method, bool fallback) {
    // No warning is needed here: Invoke has already reported a failed call, and a lacking plug-in
    // is not reported. The other converters do the same.
    if (!result) return fallback;
    if (const bool* b = std::get_if<bool>(&*result)) return *b;
    ReportOnce(method, "did not answer a bool");
    return fallback;
}

int KelNativePlugin::ToInt(const Result& result, std::string_view method, int fallback) {
    if (!result) return fallback;
    if (const int32_t* i = std::get_if<int32_t>(&*result)) return *i;
    // A 64-bit answer is accepted if it fits in 32 bits: 7 comes back as 7, but 5000000000 is
    // reported and gives the fallback rather than a cut-off number.
    if (const int64_t* l = std::get_if<int64_t>(&*result);
        l && *l >= std::numeric_limits<int32_t>::min() && *l <= std::numeric_limits<int32_t>::max())
        return static_cast<int>(*l);
    ReportOnce(method, "did not answer an int");
    return fallback;
}

int64_t KelNativePlugin::ToLong(const Result& result, std::string_view method, int64_t fallback) {
    if (!result) return fallback;
    if (const int64_t* l = std::get_if<int64_t>(&*result)) return *l;
    // A 32-bit answer always fits in 64 bits, so it is widened without a range test.
    if (const int32_t* i = std::get_if<int32_t>(&*result)) return *i;
    ReportOnce(method, "did not answer a 64-bit integer");
    return fallback;
}

std::string KelNativePlugin::ToString(const Result& result, std::string_view method,
                                      std::string_view fallback) {
    if (!result) return std::string(fallback);
    // Numbers and bools are not turned into text; they count as a wrong type and give the
    // fallback.
    if (const std::string* s = std::get_if<std::string>(&*result)) return *s;
    ReportOnce(method, "did not answer a string");
    return std::string(fallback);
}
