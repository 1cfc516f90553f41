/*
 * Registers handlers for storage paths and other apps in a method table, where the plug-in call
 * finds them by name.
 */
#include "engine/platform/DesktopSystem.h"

#include <filesystem>

namespace eng {

DesktopSystem::DesktopSystem(std::function<std::string()> dataFolder, std::string home)
    : m_dataFolder(std::move(dataFolder)), m_home(std::move(home)) {}

// The path handlers capture this, so the object has to outlive the table it fills.
void DesktopSystem::AddMethods(DesktopMethodTable& s) {
    using DesktopArgs::kDone;
    s["GetLocalDataPath"] = {"", [this](const PluginArgs&) -> std::optional<PluginValue> {
                                 // Asked on each call, not at registration, so a folder that
                                 // becomes known later is picked up; an empty one gives no value.
                                 std::string folder = m_dataFolder();
                                 if (folder.empty()) return std::nullopt;
                                 return folder;
                             }};
    // The app's own external files are its save folder on the desktop.
    s["GetExternalFilesPath"] = s["GetLocalDataPath"];
    s["ExternalLocalStorageDirectory"] = {
        "", [this](const PluginArgs&) -> std::optional<PluginValue> { return m_home; }};
    s["GetExternalLocalStoragePublicPath"] = {
        "", [this](const PluginArgs&) -> std::optional<PluginValue> {
            // Without this check an empty home would yield the relative path "Pictures".
            if (m_home.empty()) return std::string();
            return (std::filesystem::path(m_home) / "Pictures").string();
        }};
    s["CheckInstallApp"] = {"s", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    s["RunApp"] = {"ss", [](const PluginArgs&) { return kDone; }};
    s["RunAppSend"] = {"sss", [](const PluginArgs&) { return kDone; }};
}

} // namespace eng
