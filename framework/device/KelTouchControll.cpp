/*
 * Forwards each call, arguments unchanged, to the one touch manager instance and keeps no state of
 * its own, so rules set here and rules set directly on the manager land in the same place.
 * GetTouch returns whatever the manager's lookup gives.
 */
#include "framework/device/KelTouchControll.h"

#include "framework/device/TouchManager.h"

void KelTouchControll::TouchDisablePriorityClear(const std::string& disableName) {
    TouchManager::Instance().TouchDisablePriorityClear(disableName);
}

void KelTouchControll::TouchDisableGreaterThanPriority(const std::string& disableName, int priority) {
    TouchManager::Instance().TouchDisableGreaterThanPriority(disableName, priority);
}

void KelTouchControll::TouchDisableLessThanPriority(const std::string& disableName, int priority) {
    TouchManager::Instance().TouchDisableLessThanPriority(disableName, priority);
}

void KelTouchControll::TouchDisableLessPriority(const std::string& disableName, int priority) {
    TouchManager::Instance().TouchDisableLessPriority(disableName, priority);
}

KelTouch* KelTouchControll::GetTouch(const std::string& buttonName) {
    return TouchManager::Instance().GetTouch(buttonName);
}
