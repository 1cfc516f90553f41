#pragma once

#include <string>
#include <vector>

// The two native handles of the system root, the app's activity and the plug-in's system bridge,
// and the calls made through them. Without a plug-in the handles stay empty and every call gives
// its fallback.
class KelNative {
public:
    static bool HasActivity();
    static bool HasSystemBridge();
    // Takes the current activity of the player class when none is held.
    static void TakeActivity();
    // Makes the system bridge when none is held; stays empty when that fails.
    static void MakeSystemBridge();

    // System bridge calls; "" or false without the bridge or when the call fails.
    static std::string SystemString(const std::string& method);
    static bool SystemBool(const std::string& method, const std::vector<std::string>& args);
    static void SystemVoid(const std::string& method, const std::vector<std::string>& args);

    // Activity calls; skipped without the activity.
    static void ActivityVoid(const std::string& method, const std::vector<std::string>& args);
    static bool ActivityBool(const std::string& method);
    static int ActivityInt(const std::string& method, int fallback);

    static void Reset();
};
