/*
 * Holds the activity and system bridge handles in static storage; a held bridge is kept until
 * Reset, whereas each TakeActivity call replaces the activity.
 */
#include "framework/core/KelNative.h"

#include "engine/core/ClassState.h"
#include "framework/services/KelNativePlugin.h"

KelNativeObject KelNative::s_activity;
KelNativeObject KelNative::s_systemBridge;

void KelNative::TakeActivity() {
    s_activity = KelNativePlugin::CurrentActivity();
}

void KelNative::MakeSystemBridge() {
    if (s_systemBridge.IsNull()) s_systemBridge = KelNativePlugin::NewSystemBridge();
}

void KelNative::Reset() {
    s_activity.Clear();
    s_systemBridge.Clear();
}

ENG_REGISTER_CLASS_STATE(KelNative, &KelNative::Reset);
