#include "framework/core/KelSystemHooks.h"

KelSystemHooks& KelSystemHooks::Get() {
    static KelSystemHooks s_hooks;
    return s_hooks;
}
