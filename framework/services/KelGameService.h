#pragma once

#include "framework/services/KelNativeObject.h"

#include <cstdint>
#include <functional>
#include <string>

// The framework's front for the platform's game service: sign-in at start, achievement unlocks,
// the leaderboard score and the service's own pages. It only forwards to the native plug-in and
// polls it; without an activity the pages never report busy and sign-in ends as a failure.
class KelGameService {
public:
    enum class ConnectResults : int32_t { Success = 0, Failure = 1 };
    using ConnectCallback = std::function<void(ConnectResults)>;

    // Takes the current activity when none is held; clears the sign-in wait.
    static void Initialize();
    // Asks the plug-in to sign in and waits for its result in OnUpdate().
    static void Connect(bool isDebugEnable, ConnectCallback callback);
    // The sign-in poll, every frame.
    static void OnUpdate();
    // 1 pending, below 0 failed, other values connected; -1 without an activity.
    static int ConnectResult();
    static bool IsSignIn();

    // Nothing when `id` is empty or the player is not signed in.
    static void AchievementUnlock(const std::string& id);
    static void OpenAchievementUI();
    static bool AchievementUIBusy();
    // "" opens the list of all leaderboards.
    static void OpenLeaderboardsUI(const std::string& id);
    static bool LeaderboardsUIBusy();
    // Sent without a sign-in check: the plug-in decides.
    static void LeaderboardsSubmit(const std::string& id, int64_t num);

    // Reading leaderboard entries is not offered.
    static void LeaderboardsGetEntrys(int start, int max) {}
    static int LeaderboardsGetEntryCount() { return 0; }
    static int LeaderboardsGetRank(int index) { return 0; }
    static std::string LeaderboardsGetName(int index) { return ""; }
    static int64_t LeaderboardsGetScore(int index) { return 0; }
    static int LeaderboardsGetMyRank() { return 0; }
    static std::string LeaderboardsGetMyName() { return ""; }
    static int64_t LeaderboardsGetMyScore() { return 0; }

    static bool IsConnecting() { return _connectCheck > 0; }
    // Forgets every class-wide value (tests).
    static void ResetClassState();

private:
    static inline KelNativeObject m_act;
    static inline int _connectCheck = 0; // 1 while a sign-in result is awaited
    static inline ConnectCallback _connectionResultCallBack;
};
