/*
 * Lets callers set touch rules and find receivers by name without including the manager's header
 * or holding an instance.
 */
#pragma once

#include <string>

// Only a pointer is returned, so a declaration is enough.
class KelTouch;

// Class-wide shortcuts to the touch manager's rules and lookup.
class KelTouchControll {
public:
    static void TouchDisablePriorityClear(const std::string& disableName);
    static void TouchDisableGreaterThanPriority(const std::string& disableName, int priority);
    static void TouchDisableLessThanPriority(const std::string& disableName, int priority);
    static void TouchDisableLessPriority(const std::string& disableName, int priority);
    static KelTouch* GetTouch(const std::string& buttonName);
};
