#include "framework/core/KelNative.h"

// Until the plug-in bridge is on hand there is no activity and no system bridge: every call
// takes its fallback.
namespace {
bool s_activity = false;
bool s_bridge = false;
} // namespace

bool KelNative::HasActivity() { return s_activity; }
bool KelNative::HasSystemBridge() { return s_bridge; }
void KelNative::TakeActivity() {}
void KelNative::MakeSystemBridge() {}
std::string KelNative::SystemString(const std::string& method) { return ""; }
bool KelNative::SystemBool(const std::string& method, const std::vector<std::string>& args) { return false; }
void KelNative::SystemVoid(const std::string& method, const std::vector<std::string>& args) {}
void KelNative::ActivityVoid(const std::string& method, const std::vector<std::string>& args) {}
bool KelNative::ActivityBool(const std::string& method) { return false; }
int KelNative::ActivityInt(const std::string& method, int fallback) { return fallback; }
void KelNative::Reset() {
    s_activity = false;
    s_bridge = false;
}
