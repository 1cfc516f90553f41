/*
 * Fills each new hook set with the touch manager and line drawing calls; Get hands out one shared
 * set, built on first use.
 */
#include "framework/core/KelSystemHooks.h"

#include "framework/device/TouchManager.h"
#include "framework/draw/KelGLine.h"

KelSystemHooks::KelSystemHooks()
    : touchManagerInitialize([] { TouchManager::Instance().Initialize(); }),
      touchManagerUpdate([] { TouchManager::Instance().OnUpdate(); }), lineInitialize(&KelGLine::Initialize),
      lineUpdate(&KelGLine::OnUpdate) {}

KelSystemHooks& KelSystemHooks::Get() {
    static KelSystemHooks s_hooks;
    return s_hooks;
}
