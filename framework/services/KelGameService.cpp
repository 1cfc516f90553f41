/*
 * Passes game-service requests to the native plug-in through one shared activity handle.
 * Initialize must run first, as the other methods do not fetch the handle themselves. Connect
 * starts a sign-in and stores its callback; OnUpdate then polls the result and calls the callback
 * once.
 */
#include "framework/services/KelGameService.h"

#include "engine/core/ClassState.h"
#include "engine/platform/PluginMethods.h"
#include "framework/services/KelNativePlugin.h"

void KelGameService::Initialize() {
    if (!m_act) m_act = KelNativePlugin::CurrentActivity();
    // Calling this during a sign-in ends the wait, and the waiting callback is not called.
    _connectCheck = 0;
}

void KelGameService::Connect(bool isDebugEnable, ConnectCallback callback) {
    m_act.Call(eng::PluginMethod::PlayGameConnect, {isDebugEnable});
    _connectionResultCallBack = std::move(callback);
    // The wait starts even if the call could not be made. ConnectResult then gives -1, so the
    // failure reaches the callback from the next OnUpdate and not from inside Connect.
    _connectCheck = 1;
}

void KelGameService::OnUpdate() {
    if (_connectCheck <= 0) return;
    int result = ConnectResult();
    if (result == 1) return;
    _connectCheck = 0;
    // Taken before the call: a callback may ask to connect again.
    ConnectCallback callback = std::move(_connectionResultCallBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _connectionResultCallBack = nullptr;
    if (callback) callback(result < 0 ? ConnectResults::Failure : ConnectResults::Success);
}

int KelGameService::ConnectResult() {
    return m_act.CallInt(eng::PluginMethod::PlayGameConnectResult, -1);
}

bool KelGameService::IsSignIn() {
    return m_act.CallBool(eng::PluginMethod::PlayGameIsSignIn, false);
}

void KelGameService::AchievementUnlock(const std::string& id) {
    if (id.empty() || !IsSignIn()) return;
    m_act.Call(eng::PluginMethod::PlayGameAchievementUnlock, {id});
}

void KelGameService::OpenAchievementUI() {
    m_act.Call(eng::PluginMethod::PlayGameOpenAchievementUI);
}

bool KelGameService::AchievementUIBusy() {
    return m_act.CallBool(eng::PluginMethod::PlayGameAchievementUIBusy, false);
}

void KelGameService::OpenLeaderboardsUI(const std::string& id) {
    m_act.Call(eng::PluginMethod::PlayGameOpenLeaderboardsUI, {id});
}

bool KelGameService::LeaderboardsUIBusy() {
    return m_act.CallBool(eng::PluginMethod::PlayGameLeaderboardsUIBusy, false);
}

void KelGameService::LeaderboardsSubmit(const std::string& id, int64_t num) {
    m_act.Call(eng::PluginMethod::PlayGameLeaderboardsSubmit, {id, num});
}

void KelGameService::ResetClassState() {
    m_act.Clear();
    _connectCheck = 0;
    _connectionResultCallBack = nullptr;
}

ENG_REGISTER_CLASS_STATE(KelGameService, &KelGameService::ResetClassState);
