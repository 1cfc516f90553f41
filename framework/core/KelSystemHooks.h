#pragma once

#include <functional>

// The services the system root starts and pumps that live in later subsystems. Each fills its
// entry when it exists; an empty entry is skipped. A fresh set holds the services that exist.
struct KelSystemHooks {
    KelSystemHooks();

    std::function<void()> touchManagerInitialize; // the touch manager: start-up
    std::function<void()> touchManagerUpdate;     // the touch manager: every frame, first
    std::function<void()> lineInitialize;         // line drawing: empties its lists
    std::function<void()> lineUpdate;             // line drawing: the per-frame sweep

    static KelSystemHooks& Get();
};
