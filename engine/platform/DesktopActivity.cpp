/*
 * Fills the plug-in method table with desktop answers for dialogs, permissions, sharing and event
 * tracking. Most handlers return a fixed value; tracking goes through TrackEvent, which appends a
 * JSON line with a UTC time to the log in the folder given by m_logFolder. That handler captures
 * this, so the object has to outlive the table it filled.
 */
#include "engine/platform/DesktopActivity.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopJson.h"
#include "engine/platform/PluginMethods.h"
#include "engine/platform/SafeFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace eng {

namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // The Z is literal text and is right only because gmtime_r gave UTC. The result has 20
    // characters, such as 2001-02-03T04:05:06Z, so 32 bytes are enough.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

} // namespace

DesktopActivity::DesktopActivity(std::function<std::string()> logFolder)
    : m_logFolder(std::move(logFolder)) {}

void DesktopActivity::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    using DesktopArgs::Str;
    auto none = [](const PluginArgs&) { return kDone; };
    for (const char* m : {eng::PluginMethod::ExitDialog, eng::PluginMethod::RequestPermission})
        a[m] = {"", none};
    a[eng::PluginMethod::Share] = {"ss", [](const PluginArgs& args) {
                                       Log::Info("DesktopPlugin: share \"" + Str(args, 0) + "\" " +
                                                 Str(args, 1));
                                       return kDone;
                                   }};
    // The desktop has no exit dialog to confirm or cancel.
    a[eng::PluginMethod::ExitDialogPushOk] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a[eng::PluginMethod::ExitDialogPushCancel] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a[eng::PluginMethod::GetPermissionStatus] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    // An event that could not be written comes back as nullopt rather than kDone. The return type
    // is spelled out so that both fit one optional.
    a[eng::PluginMethod::TrackEvent] = {"s", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                                            if (!TrackEvent(Str(args, 0))) return std::nullopt;
                                            return kDone;
                                        }};
}

bool DesktopActivity::TrackEvent(const std::string& name) {
    // The folder is asked for on every event, so a change takes effect with the next one. An empty
    // folder returns false without a warning; a failed append logs one.
    std::string folder = m_logFolder();
    if (folder.empty()) return false;
    std::string line = DesktopJson::Dump(nlohmann::json{{"name", name}, {"time", UtcNow()}}) + "\n";
    std::string path = (std::filesystem::path(folder) / kAnalyticsFile).string();
    // Never through a link planted under the log's name.
    std::string error;
    if (SafeFile::Append(path, line, &error)) return true;
    Log::Warn("DesktopPlugin: " + error);
    return false;
}

} // namespace eng
