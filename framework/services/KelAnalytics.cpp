/*
 * Sends event ids to the native plug-in through one shared activity handle. TrackEvent fetches the
 * handle when none is held, so no earlier Initialize call is needed.
 */
#include "framework/services/KelAnalytics.h"

#include "engine/core/ClassState.h"
#include "engine/platform/PluginMethods.h"
#include "framework/services/KelNativePlugin.h"

void KelAnalytics::Initialize() {
    if (!m_act) m_act = KelNativePlugin::CurrentActivity();
}

void KelAnalytics::TrackEvent(const std::string& id) {
    Initialize();
    m_act.Call(eng::PluginMethod::TrackEvent, {id});
}

ENG_REGISTER_CLASS_STATE(KelAnalytics, &KelAnalytics::ResetClassState);
