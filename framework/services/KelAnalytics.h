#pragma once

#include "framework/services/KelNativeObject.h"

#include <string>

// Forwards analytics events to the native plug-in.
class KelAnalytics {
public:
    // Takes the current activity when none is held.
    static void Initialize();
    static void TrackEvent(const std::string& id);
    // Forgets the activity (tests).
    static void ResetClassState() { m_act.Clear(); }

private:
    static inline KelNativeObject m_act;
};
