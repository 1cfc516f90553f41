#pragma once

#include "framework/core/KelGameObject.h"

namespace GM::UI {

// The records page: fills in the best results and the trophy count, then replays the unlocks of
// every earned trophy to the game service.
class Achievement : public KelGameObject {
public:
    void OnCreate() override;
};

} // namespace GM::UI
