/*
 * Keeps the run's one plug-in, made by the first Get() unless Set() came before; a separate flag
 * lets a null plug-in count as decided.
 */
#include "engine/platform/Plugin.h"

#include "engine/core/ClassState.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopPlugin.h"

namespace eng {

namespace {
std::unique_ptr<Plugin> s_plugin;
bool s_made = false;
} // namespace

Plugin* Plugin::Get() {
    if (!s_made) {
        // Set before the making, so a Get() during it returns null instead of starting a second
        // one.
        s_made = true;
        if (!App::GetOptions().noPlugin) s_plugin = DesktopPlugin::FromOptions(App::GetOptions());
    }
    return s_plugin.get();
}

void Plugin::Set(std::unique_ptr<Plugin> plugin) {
    s_plugin = std::move(plugin);
    s_made = true;
}

void Plugin::Reset() {
    s_plugin.reset();
    s_made = false;
}

} // namespace eng

ENG_REGISTER_CLASS_STATE(Plugin, &::eng::Plugin::Reset);
