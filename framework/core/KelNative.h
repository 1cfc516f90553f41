#pragma once

#include "framework/services/KelNativeObject.h"

#include <string>

// The two native handles of the system root, the app's activity and the plug-in's system bridge,
// and the calls made through them. Without a plug-in the handles stay null and every call gives
// its fallback.
class KelNative {
public:
    using Args = KelNativeObject::Args;

    static bool HasActivity() { return !s_activity.IsNull(); }
    static bool HasSystemBridge() { return !s_systemBridge.IsNull(); }
    // Takes the current activity of the player class.
    static void TakeActivity();
    // Makes the system bridge when none is held; stays null when that fails.
    static void MakeSystemBridge();

    static const KelNativeObject& Activity() { return s_activity; }
    static const KelNativeObject& SystemBridge() { return s_systemBridge; }

    static void Reset();

private:
    static KelNativeObject s_activity;
    static KelNativeObject s_systemBridge;
};
